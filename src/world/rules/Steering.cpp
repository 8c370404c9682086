// Joystick and touch-region steering.
#include "world/rules/Steering.h"

#include <cmath>

namespace delvix {

Steer steerFromJoystick(stage::Vec2 velocity)
{
    Steer s;
    s.dx = std::fabs(velocity.x) > kJoystickDeadZone ? velocity.x : 0.0F;
    s.dy = std::fabs(velocity.y) > kJoystickDeadZone ? velocity.y : 0.0F;
    // The raw magnitudes decide, even when the weaker axis fell in the dead zone.
    if (std::fabs(velocity.x) > std::fabs(velocity.y)) {
        s.dy = 0;
    } else if (std::fabs(velocity.x) < std::fabs(velocity.y)) {
        s.dx = 0;
    }
    return s;
}

Steer steerFromTouch(stage::Vec2 location, stage::Size window, Steer previous)
{
    const float w = window.width;
    const float h = window.height;
    if (location.x > 0.7F * w) {
        return {1, 0};
    }
    if (location.x < 0.3F * w) {
        return {-1, 0};
    }
    if (location.y > 0.6F * h) {
        return {0, 1};
    }
    if (location.y < 0.4F * h) {
        return {0, -1};
    }
    return previous;
}

} // namespace delvix
