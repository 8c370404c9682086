// One finger on the screen: where it is, where it was a move ago, and where it went down.
#pragma once

#include "stage/base/Geometry.h"

namespace stage {

/// Locations are screen points, origin bottom-left, y up.
class Touch {
public:
    Touch() = default;
    explicit Touch(Vec2 start) : location_(start), previous_(start), start_(start) {}

    [[nodiscard]] Vec2 getLocation() const { return location_; }
    [[nodiscard]] Vec2 getPreviousLocation() const { return previous_; }
    [[nodiscard]] Vec2 getStartLocation() const { return start_; }
    /// The movement since the previous location.
    [[nodiscard]] Vec2 getDelta() const { return location_ - previous_; }

    void moveTo(Vec2 location)
    {
        previous_ = location_;
        location_ = location;
    }

private:
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

} // namespace stage
