// Collects quads that share a texture and blend mode and hands them to the renderer in one
// call. Its buffers are cleared, never shrunk, so drawing allocates nothing once the largest
// batch has been seen.
#pragma once

#include "stage/base/AffineTransform.h"
#include "stage/base/Color.h"
#include "stage/render/BlendMode.h"
#include "stage/render/QuadUv.h"

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace stage {

class Renderer;
class Texture;

class QuadBatch {
public:
    explicit QuadBatch(Renderer* renderer) : renderer_(renderer) {}
    /// Sends later quads to another renderer (flush first).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    /// The drawing surface in pixels. Quads wholly outside it are dropped and upright ones are
    /// cut to it: SDL's software renderer copies an upright textured quad through a scratch
    /// surface of the quad's whole size, so a picture scaled far past the screen would cost
    /// its full area every frame. Zero size: no cutting.
    void setViewport(float width, float height) { viewW_ = width; viewH_ = height; }

    /// Queues the rectangle `local` drawn through `toPixels` with the texture corners `uv` and
    /// the colour `color` (tint and alpha). A null texture draws plain colour.
    void addRect(const Texture* texture, BlendMode mode, const AffineTransform& toPixels, const Rect& local,
                 const QuadUv& uv, Color4B color);
    /// Queues a quad whose corners are already in pixels: bottom-left, bottom-right, top-left,
    /// top-right.
    void addQuad(const Texture* texture, BlendMode mode, const SDL_Vertex (&corners)[4]);
    /// Draws what is queued.
    void flush();

    /// Quads queued since the counters were reset, and renderer calls made for them.
    [[nodiscard]] std::size_t quadCount() const { return quadCount_; }
    [[nodiscard]] std::size_t drawCallCount() const { return drawCalls_; }
    void resetCounters() { quadCount_ = 0; drawCalls_ = 0; }

private:
    void switchTo(const Texture* texture, BlendMode mode);
    /// Queues the corners of a parallelogram (bottom-left, bottom-right, top-left, top-right),
    /// cut to the viewport when it is upright.
    void queueCorners(SDL_Vertex (&c)[4]);

    Renderer* renderer_;
    const Texture* texture_ = nullptr;
    BlendMode mode_ = BlendMode::Alpha;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::size_t queued_ = 0;    // quads waiting in vertices_
    std::size_t quadCount_ = 0;
    std::size_t drawCalls_ = 0;
    float viewW_ = 0;
    float viewH_ = 0;
};

} // namespace stage
