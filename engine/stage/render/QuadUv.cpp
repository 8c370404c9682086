/*
 * Turns a rectangle in page pixels into the four texture corners that quads are drawn with.
 */
#include "stage/render/QuadUv.h"

#include "stage/scene/Texture.h"

namespace stage {

QuadUv QuadUv::fromPixelRect(const Texture& texture, const Rect& r, bool rotated)
{
    // A page without width or height gives a factor of 0, which avoids dividing by zero.
    const float iw = texture.pixelsWide() > 0 ? 1.0f / static_cast<float>(texture.pixelsWide()) : 0.0f;
    const float ih = texture.pixelsHigh() > 0 ? 1.0f / static_cast<float>(texture.pixelsHigh()) : 0.0f;
    const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    auto uv = [&](float px, float py) { return Vec2(px * iw, py * ih); };
    // In a 100 x 50 page, the rectangle (10, 5, 20, 10) puts bottomLeft at (0.1, 0.3).
    if (!rotated) return {uv(x, y + h), uv(x + w, y + h), uv(x, y), uv(x + w, y)};
    // Turned clockwise: the picture's top edge runs down the region's right side.
    return {uv(x, y), uv(x, y + w), uv(x + h, y), uv(x + h, y + w), true};
}

} // namespace stage
