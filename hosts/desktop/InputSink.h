// Where scripted or recorded input goes: engine-independent events that the main loop
// turns into the engine's touches and keys.
#pragma once

#include "desktop/KeyName.h"

#include <string>

namespace desktop {

class InputSink {
public:
    virtual ~InputSink() = default;

    virtual void keyDown(KeyName key) = 0;
    virtual void keyUp(KeyName key) = 0;
    /// A finger goes down at (x, y), fractions of the screen from its bottom-left corner.
    virtual void touchBegan(double x, double y) = 0;
    /// The finger moves to (x, y), fractions as for touchBegan().
    virtual void touchMoved(double x, double y) = 0;
    /// The finger goes up where it last was.
    virtual void touchEnded() = 0;
    /// Write the current frame as a PNG file.
    virtual void screenshot(const std::string& file) = 0;
    /// End the program.
    virtual void quit() = 0;
};

} // namespace desktop
