// What a node needs while it draws: the batch to put quads into, the mapping from world points
// (bottom-left origin, y up) to the renderer's pixels, and the part of the world on screen.
#pragma once

#include "stage/base/AffineTransform.h"
#include "stage/base/Geometry.h"
#include "stage/render/QuadBatch.h"

namespace stage {

class Renderer;

class RenderContext {
public:
    /// A context drawing a world of `visibleSize` points onto the whole of `renderer`'s surface.
    RenderContext(Renderer* renderer, Size visibleSize);
    /// Points the context at another renderer or world size, keeping the batch's buffers.
    void configure(Renderer* renderer, Size visibleSize);

    [[nodiscard]] Renderer* renderer() const { return renderer_; }
    [[nodiscard]] QuadBatch& batch() { return batch_; }
    /// The world rectangle on screen, in points; nodes may skip what lies outside it.
    [[nodiscard]] const Rect& visibleRect() const { return visibleRect_; }
    [[nodiscard]] const AffineTransform& worldToPixels() const { return worldToPixels_; }
    /// `toWorld` followed by the world-to-pixel mapping: what QuadBatch::addRect expects.
    [[nodiscard]] AffineTransform toPixels(const AffineTransform& toWorld) const { return worldToPixels_.concat(toWorld); }
    /// Pixel rectangle (y down) of a world rectangle, for clipping.
    [[nodiscard]] SDL_Rect pixelRect(const Rect& world) const;

    /// Limits drawing to a world rectangle (null: no limit); flushes what is queued first.
    void setClip(const Rect* world);
    void flush() { batch_.flush(); }

private:
    Renderer* renderer_;
    QuadBatch batch_;
    Rect visibleRect_;
    AffineTransform worldToPixels_;
};

} // namespace stage
