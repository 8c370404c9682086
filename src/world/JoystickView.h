// What the frame step reads of the on-screen joystick; the joystick implements it.
#pragma once

#include "stage/base/Geometry.h"

namespace delvix {

class JoystickView {
public:
    virtual ~JoystickView() = default;
    /// The thumb's push, each component in -1..1; (0, 0) while no finger holds it.
    [[nodiscard]] virtual stage::Vec2 velocity() const = 0;
};

} // namespace delvix
