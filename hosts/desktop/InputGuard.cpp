// Filtering of window input into a script-expressible order.
#include "desktop/InputGuard.h"

namespace desktop {

// Forwards an event to target_ only when it fits the flags for the finger and the keys, and
// changes a flag before the call goes out.
void InputGuard::keyDown(KeyName key)
{
    auto& down = keyDown_[static_cast<std::size_t>(key)];
    if (down)
        return;
    down = true;
    target_.keyDown(key);
}

void InputGuard::keyUp(KeyName key)
{
    auto& down = keyDown_[static_cast<std::size_t>(key)];
    if (!down)
        return;
    down = false;
    target_.keyUp(key);
}

void InputGuard::touchBegan(double x, double y)
{
    if (fingerDown_)
        return;
    fingerDown_ = true;
    target_.touchBegan(x, y);
}

void InputGuard::touchMoved(double x, double y)
{
    if (fingerDown_)
        target_.touchMoved(x, y);
}

void InputGuard::touchEnded()
{
    if (!fingerDown_)
        return;
    fingerDown_ = false;
    target_.touchEnded();
}

void InputGuard::releaseAll()
{
    // Going through touchEnded() and keyUp() clears the flags too, and sends nothing for a finger
    // or key that is already up.
    touchEnded();
    for (int k = 0; k < kKeyNameCount; ++k)
        keyUp(static_cast<KeyName>(k));
}

} // namespace desktop
