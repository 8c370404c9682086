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
    const auto v = static_cast<int>(vertices_.size());
    vertices_.push_back(vertex(m, r.minX(), r.minY(), c, uv.bottomLeft));
    vertices_.push_back(vertex(m, r.maxX(), r.minY(), c, uv.bottomRight));
    vertices_.push_back(vertex(m, r.minX(), r.maxY(), c, uv.topLeft));
    vertices_.push_back(vertex(m, r.maxX(), r.maxY(), c, uv.topRight));
    if (uv.turned) {
        // A fan around the centre: no two triangles make up an upright rectangle.
        const Vec2 mid = (uv.bottomLeft + uv.topRight) * 0.5f;
        vertices_.push_back(vertex(m, r.midX(), r.midY(), c, mid));
        indices_.insert(indices_.end(), {v + 4, v, v + 1, v + 4, v + 1, v + 3, v + 4, v + 3, v + 2, v + 4, v + 2, v});
    } else {
        indices_.insert(indices_.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    }
    ++queued_;
    ++quadCount_;
}

void QuadBatch::addQuad(const Texture* texture, BlendMode mode, const SDL_Vertex (&corners)[4])
{
    switchTo(texture, mode);
    const auto v = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    indices_.insert(indices_.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    ++queued_;
    ++quadCount_;
}

void QuadBatch::flush()
{
    if (queued_ == 0) return;
    if (renderer_)
        renderer_->drawTriangles(texture_, mode_, vertices_.data(), static_cast<int>(vertices_.size()),
                                 indices_.data(), static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
    queued_ = 0;
}

} // namespace stage
