// Feeds input events to the engine: fractions become screen points, key names become the
// engine's key codes, screenshots are written through the stage.
#pragma once

#include "desktop/InputSink.h"

#include "stage/base/Geometry.h"
#include "stage/input/KeyCode.h"

#include <string>

namespace stage {
class Stage;
}

namespace desktop {

/// The engine's code for a key name.
stage::KeyCode keyCodeFor(KeyName key);

class StageInputSink : public InputSink {
public:
    /// Delivers to `stage` (borrowed), whose visible size turns fractions into points.
    explicit StageInputSink(stage::Stage& stage) : stage_(stage) {}

    void keyDown(KeyName key) override;
    void keyUp(KeyName key) override;
    void touchBegan(double x, double y) override;
    void touchMoved(double x, double y) override;
    /// Ends the touch where the finger last was.
    void touchEnded() override;
    /// Writes the current frame; a failure is remembered in firstError().
    void screenshot(const std::string& file) override;
    void quit() override { quitRequested_ = true; }

    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    /// The first screenshot failure, naming the file and the cause; empty when all were written.
    [[nodiscard]] const std::string& firstError() const { return firstError_; }
    /// The point a fraction of the screen stands for, origin bottom-left.
    [[nodiscard]] stage::Vec2 toPoints(double x, double y) const;

private:
    stage::Stage& stage_;
    stage::Vec2 last_;
    bool quitRequested_ = false;
    std::string firstError_;
};

} // namespace desktop
