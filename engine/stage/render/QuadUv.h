// Texture coordinates of a quad's four corners, so that rotated atlas frames and mirrored
// sprites are drawn by the same quad code.
#pragma once

#include "stage/base/Geometry.h"

namespace stage {

class Texture;

struct QuadUv {
    // Normalised, origin at the picture's top-left (as SDL samples).
    Vec2 bottomLeft{0, 1};
    Vec2 bottomRight{1, 1};
    Vec2 topLeft{0, 0};
    Vec2 topRight{1, 0};
    /// The picture is stored turned in its page. SDL's software renderer copies upright
    /// rectangles as blits that cannot turn, so such quads are sent as four triangles.
    bool turned = false;

    /// The corners of a region of `texture`. `pixelRect` is in page pixels, origin top-left,
    /// with the size as drawn; a rotated region is stored turned 90 degrees clockwise and so
    /// covers height x width in the page.
    static QuadUv fromPixelRect(const Texture& texture, const Rect& pixelRect, bool rotated = false);

    [[nodiscard]] QuadUv flippedX() const { return {bottomRight, bottomLeft, topRight, topLeft, turned}; }
    [[nodiscard]] QuadUv flippedY() const { return {topLeft, topRight, bottomLeft, bottomRight, turned}; }
};

} // namespace stage
