// Keeps a stream of input events in an order a script can express: one finger, and each
// key either up or down. Window input passes through it before it reaches the engine and
// the recorder, so that what is recorded is exactly what the game saw.
#pragma once

#include "desktop/InputSink.h"

#include <array>

namespace desktop {

class InputGuard : public InputSink {
public:
    /// Forwards to `target`, which must outlive the guard.
    explicit InputGuard(InputSink& target) : target_(target) {}

    /// A second down of a key that is down (Escape and Backspace are both back) is dropped,
    /// as is an up of a key that is up.
    void keyDown(KeyName key) override;
    void keyUp(KeyName key) override;
    /// A touch while the finger is down is dropped; moves and lifts without one are too.
    void touchBegan(double x, double y) override;
    void touchMoved(double x, double y) override;
    void touchEnded() override;
    void screenshot(const std::string& file) override { target_.screenshot(file); }
    void quit() override { target_.quit(); }

    /// Lifts the finger and releases every key still down, e.g. when the window loses focus.
    void releaseAll();

private:
    InputSink& target_;
    std::array<bool, kKeyNameCount> keyDown_{};
    bool fingerDown_ = false;
};

} // namespace desktop
