#include "stage/render/QuadBatch.h"

#include "stage/render/Renderer.h"

namespace stage {

namespace {

SDL_Vertex vertex(const AffineTransform& m, float x, float y, SDL_Color c, Vec2 uv)
{
    return {{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty}, c, {uv.x, uv.y}};
}

} // namespace

void QuadBatch::switchTo(const Texture* texture, BlendMode mode)
{
    if (queued_ > 0 && (texture != texture_ || mode != mode_)) flush();
    texture_ = texture;
    mode_ = mode;
}

void QuadBatch::addRect(const Texture* texture, BlendMode mode, const AffineTransform& m, const Rect& r,
                        const QuadUv& uv, Color4B color)
{
    switchTo(texture, mode);
    const SDL_Color c{color.r, color.g, color.b, color.a};
    vertices_.push_back(vertex(m, r.minX(), r.minY(), c, uv.bottomLeft));
    vertices_.push_back(vertex(m, r.maxX(), r.minY(), c, uv.bottomRight));
    vertices_.push_back(vertex(m, r.minX(), r.maxY(), c, uv.topLeft));
    vertices_.push_back(vertex(m, r.maxX(), r.maxY(), c, uv.topRight));
    ++queued_;
    ++quadCount_;
}

void QuadBatch::addQuad(const Texture* texture, BlendMode mode, const SDL_Vertex (&corners)[4])
{
    switchTo(texture, mode);
    vertices_.insert(vertices_.end(), corners, corners + 4);
    ++queued_;
    ++quadCount_;
}

void QuadBatch::flush()
{
    if (queued_ == 0) return;
    const std::size_t needed = queued_ * 6;
    if (indices_.size() < needed) {
        indices_.reserve(needed);
        for (auto q = static_cast<int>(indices_.size() / 6); indices_.size() < needed; ++q) {
            const int v = q * 4;
            indices_.insert(indices_.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
        }
    }
    if (renderer_)
        renderer_->drawTriangles(texture_, mode_, vertices_.data(), static_cast<int>(vertices_.size()),
                                 indices_.data(), static_cast<int>(needed));
    ++drawCalls_;
    vertices_.clear();
    queued_ = 0;
}

} // namespace stage
