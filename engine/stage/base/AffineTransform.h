// 2D affine transform [a c tx; b d ty] mapping a node's space into its parent's.
#pragma once

#include "stage/base/Geometry.h"

namespace stage {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Clockwise rotation in degrees (y up), as the scene graph uses it.
    static AffineTransform rotationDegrees(float degrees);

    [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this applied after `first`: (this * first)(p) == this(first(p)).
    [[nodiscard]] AffineTransform concat(const AffineTransform& first) const;
    [[nodiscard]] AffineTransform inverted() const;
    /// Bounding box of a rectangle after the transform.
    [[nodiscard]] Rect applyToRect(const Rect& r) const;
};

} // namespace stage
