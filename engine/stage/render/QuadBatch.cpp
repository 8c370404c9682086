#include "stage/render/QuadBatch.h"

#include "stage/render/Renderer.h"
#include "stage/scene/Texture.h"

#include <cmath>

#include <algorithm>
#include <iterator>

namespace stage {

namespace {

SDL_Vertex vertex(const AffineTransform& m, float x, float y, SDL_Color c, Vec2 uv)
{
    return {{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty}, c, {uv.x, uv.y}};
}

/// The point at fractions (s, t) of the parallelogram's edges from its bottom-left corner.
SDL_Vertex lerpCorners(const SDL_Vertex (&c)[4], float s, float t)
{
    SDL_Vertex v = c[0];
    v.position.x = c[0].position.x + s * (c[1].position.x - c[0].position.x) + t * (c[2].position.x - c[0].position.x);
    v.position.y = c[0].position.y + s * (c[1].position.y - c[0].position.y) + t * (c[2].position.y - c[0].position.y);
    v.tex_coord.x = c[0].tex_coord.x + s * (c[1].tex_coord.x - c[0].tex_coord.x) + t * (c[2].tex_coord.x - c[0].tex_coord.x);
    v.tex_coord.y = c[0].tex_coord.y + s * (c[1].tex_coord.y - c[0].tex_coord.y) + t * (c[2].tex_coord.y - c[0].tex_coord.y);
    return v;
}

/// Cuts [a0, a1] (either order) to [0, limit]; the fractions of the kept part, or false.
bool cutSpan(float a0, float a1, float limit, float& f0, float& f1)
{
    const float lo = std::min(a0, a1);
    const float hi = std::max(a0, a1);
    if (hi <= 0 || lo >= limit || hi == lo) return false;
    const float c0 = std::max(lo, 0.0f);
    const float c1 = std::min(hi, limit);
    const float len = a1 - a0;
    f0 = (c0 - a0) / len;
    f1 = (c1 - a0) / len;
    if (f0 > f1) std::swap(f0, f1);
    return true;
}

/// Widens the kept fractions [f0, f1] of the edge from texture point `a` to `b` so that both
/// ends fall on texel borders (the edge runs along one texture axis).
void snapToTexels(SDL_FPoint a, SDL_FPoint b, int w, int h, float& f0, float& f1)
{
    const bool alongU = a.x != b.x;
    if (alongU == (a.y != b.y)) return;  // not along one axis: leave as is
    const float p0 = (alongU ? a.x : a.y) * static_cast<float>(alongU ? w : h);
    const float p1 = (alongU ? b.x : b.y) * static_cast<float>(alongU ? w : h);
    const float span = p1 - p0;
    const auto widen = [&](float f, bool lower) {
        const float p = p0 + f * span;
        // The lower fraction moves back along the edge, the upper one forward.
        const float q = (span > 0) == lower ? std::floor(p) : std::ceil(p);
        return std::clamp((q - p0) / span, 0.0f, 1.0f);
    };
    f0 = widen(f0, true);
    f1 = widen(f1, false);
}

} // namespace

void QuadBatch::queueCorners(SDL_Vertex (&c)[4])
{
    if (viewW_ > 0 && viewH_ > 0) {
        const bool rowsLevel = c[0].position.y == c[1].position.y && c[2].position.y == c[3].position.y &&
                               c[0].position.x == c[2].position.x && c[1].position.x == c[3].position.x;
        const bool columnsLevel = c[0].position.x == c[1].position.x && c[2].position.x == c[3].position.x &&
                                  c[0].position.y == c[2].position.y && c[1].position.y == c[3].position.y;
        if (rowsLevel || columnsLevel) {
            // s runs along bottom-left -> bottom-right, t along bottom-left -> top-left.
            const float sA = rowsLevel ? c[0].position.x : c[0].position.y;
            const float sB = rowsLevel ? c[1].position.x : c[1].position.y;
            const float tA = rowsLevel ? c[0].position.y : c[0].position.x;
            const float tB = rowsLevel ? c[2].position.y : c[2].position.x;
            float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
            if (!cutSpan(sA, sB, rowsLevel ? viewW_ : viewH_, s0, s1) ||
                !cutSpan(tA, tB, rowsLevel ? viewH_ : viewW_, t0, t1))
                return;  // nothing of it on screen
            if (texture_) {
                // Cut on whole texels: SDL copies an upright quad from an integer source
                // rectangle, so a cut inside a texel would shift a magnified picture.
                const int w = texture_->pixelsWide();
                const int h = texture_->pixelsHigh();
                snapToTexels(c[0].tex_coord, c[1].tex_coord, w, h, s0, s1);
                snapToTexels(c[0].tex_coord, c[2].tex_coord, w, h, t0, t1);
            }
            if (s0 > 0 || s1 < 1 || t0 > 0 || t1 < 1) {
                const SDL_Vertex cut[4] = {lerpCorners(c, s0, t0), lerpCorners(c, s1, t0), lerpCorners(c, s0, t1),
                                           lerpCorners(c, s1, t1)};
                std::copy(std::begin(cut), std::end(cut), std::begin(c));
            }
        }
    }
    const auto v = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), c, c + 4);
    indices_.insert(indices_.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    ++queued_;
    ++quadCount_;
}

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
    if (!uv.turned) {
        SDL_Vertex corners[4] = {vertex(m, r.minX(), r.minY(), c, uv.bottomLeft),
                                 vertex(m, r.maxX(), r.minY(), c, uv.bottomRight),
                                 vertex(m, r.minX(), r.maxY(), c, uv.topLeft),
                                 vertex(m, r.maxX(), r.maxY(), c, uv.topRight)};
        queueCorners(corners);
        return;
    }
    const auto v = static_cast<int>(vertices_.size());
    vertices_.push_back(vertex(m, r.minX(), r.minY(), c, uv.bottomLeft));
    vertices_.push_back(vertex(m, r.maxX(), r.minY(), c, uv.bottomRight));
    vertices_.push_back(vertex(m, r.minX(), r.maxY(), c, uv.topLeft));
    vertices_.push_back(vertex(m, r.maxX(), r.maxY(), c, uv.topRight));
    {
        // A fan around the centre: no two triangles make up an upright rectangle.
        const Vec2 mid = (uv.bottomLeft + uv.topRight) * 0.5f;
        vertices_.push_back(vertex(m, r.midX(), r.midY(), c, mid));
        indices_.insert(indices_.end(), {v + 4, v, v + 1, v + 4, v + 1, v + 3, v + 4, v + 3, v + 2, v + 4, v + 2, v});
    }
    ++queued_;
    ++quadCount_;
}

void QuadBatch::addQuad(const Texture* texture, BlendMode mode, const SDL_Vertex (&corners)[4])
{
    switchTo(texture, mode);
    SDL_Vertex c[4] = {corners[0], corners[1], corners[2], corners[3]};
    queueCorners(c);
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
