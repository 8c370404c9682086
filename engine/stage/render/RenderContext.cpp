/*
 * Maps world points to pixels and guards the batch against state changes. Quads are stored already
 * converted to pixels, so both a new configuration and a new clip flush what is waiting before
 * they take effect.
 */
#include "stage/render/RenderContext.h"

#include "stage/render/Renderer.h"

#include <cmath>

namespace stage {

RenderContext::RenderContext(Renderer* renderer, Size visibleSize) : renderer_(renderer), batch_(renderer)
{
    configure(renderer, visibleSize);
}

void RenderContext::configure(Renderer* renderer, Size visibleSize)
{
    batch_.flush();
    renderer_ = renderer;
    batch_.setRenderer(renderer);
    visibleRect_ = {0, 0, visibleSize.width, visibleSize.height};
    if (renderer_ && visibleSize.width > 0 && visibleSize.height > 0) {
        const float sx = static_cast<float>(renderer_->pixelWidth()) / visibleSize.width;
        const float sy = static_cast<float>(renderer_->pixelHeight()) / visibleSize.height;
        // With 480 x 320 points on 960 x 640 pixels, (0, 0) lands on (0, 640) and (480, 320) on
        // (960, 0).
        worldToPixels_ = {sx, 0, 0, -sy, 0, static_cast<float>(renderer_->pixelHeight())};
        batch_.setViewport(static_cast<float>(renderer_->pixelWidth()), static_cast<float>(renderer_->pixelHeight()));
    } else {
        batch_.setViewport(0, 0);
        worldToPixels_ = {1, 0, 0, -1, 0, visibleSize.height};
    }
}

SDL_Rect RenderContext::pixelRect(const Rect& world) const
{
    const Rect p = worldToPixels_.applyToRect(world);
    // Edges are rounded, not the size, so neighbours sharing an edge leave no gap: 10.4 to 20.6
    // becomes 10 to 21, width 11.
    const int x0 = static_cast<int>(std::lround(p.minX()));
    const int y0 = static_cast<int>(std::lround(p.minY()));
    return {x0, y0, static_cast<int>(std::lround(p.maxX())) - x0, static_cast<int>(std::lround(p.maxY())) - y0};
}

void RenderContext::setClip(const Rect* world)
{
    batch_.flush();
    if (!renderer_) return;
    if (!world) {
        renderer_->setClipRect(nullptr);
        return;
    }
    const SDL_Rect r = pixelRect(*world);
    renderer_->setClipRect(&r);
}

} // namespace stage
