// How the miner is steered this frame: the joystick's dead zone and dominant axis, and the
// screen regions of the touch modes.
#pragma once

#include "stage/base/Geometry.h"

namespace delvix {

/// This frame's wanted motion; +dx right, +dy up, each in -1..1.
struct Steer {
    float dx = 0;
    float dy = 0;
    [[nodiscard]] constexpr bool isZero() const { return dx == 0 && dy == 0; }
    friend constexpr bool operator==(const Steer&, const Steer&) = default;
};

/// Joystick components at or below this magnitude count as no push.
inline constexpr float kJoystickDeadZone = 0.15F;

/// The joystick's velocity as steering: each axis through the dead zone, then the larger
/// magnitude wins alone; an exactly diagonal push keeps both axes.
Steer steerFromJoystick(stage::Vec2 velocity);

/// The touch vector for a finger at `location` on a `window`-sized screen: the outer fifths
/// (x beyond 0.3 / 0.7 of the width) steer sideways, the middle column's upper and lower bands
/// steer up and down, and its centre band keeps `previous`.
Steer steerFromTouch(stage::Vec2 location, stage::Size window, Steer previous);

} // namespace delvix
