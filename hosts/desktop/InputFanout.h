// Sends every input event to several sinks in turn (the engine, the recorder).
#pragma once

#include "desktop/InputSink.h"

#include <vector>

namespace desktop {

class InputFanout : public InputSink {
public:
    /// Adds a sink (borrowed; it must outlive the fan-out). Sinks hear events in the order added.
    void add(InputSink& sink) { sinks_.push_back(&sink); }

    void keyDown(KeyName key) override { for (auto* s : sinks_) s->keyDown(key); }
    void keyUp(KeyName key) override { for (auto* s : sinks_) s->keyUp(key); }
    void touchBegan(double x, double y) override { for (auto* s : sinks_) s->touchBegan(x, y); }
    void touchMoved(double x, double y) override { for (auto* s : sinks_) s->touchMoved(x, y); }
    void touchEnded() override { for (auto* s : sinks_) s->touchEnded(); }
    void screenshot(const std::string& file) override { for (auto* s : sinks_) s->screenshot(file); }
    void quit() override { for (auto* s : sinks_) s->quit(); }

private:
    std::vector<InputSink*> sinks_;
};

} // namespace desktop
