/*
 * Keeps a grid of tile ids and draws the visible part of it straight into the quad batch, without
 * a node per cell. getTileAt creates a sprite for a cell on request; from then on the cell is
 * drawn by that child and skipped by draw. gids_ and sprites_ share one index, and spriteCount_
 * tells whether sprites_ needs looking at. Changes to an id or to the filter pass through
 * refreshSprite so that existing sprites follow the grid.
 */
#include "stage/tilemap/TileMapLayer.h"

#include "stage/base/Log.h"
#include "stage/render/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {

/// The cell index holding coordinate `v`, kept within [lo, hi]; NaN gives lo.
int clampedIndex(float v, int lo, int hi)
{
    // The comparison is negated so that NaN, for which it is false, lands here too. Both limits
    // are tested before the cast, which is undefined for values an int cannot hold.
    if (!(v >= static_cast<float>(lo))) return lo;
    if (v > static_cast<float>(hi)) return hi;
    return static_cast<int>(v);
}

// Rounds halves upwards for negative values as well: 2.5 gives 3 and -2.5 gives -2.
float snap(float v) { return std::floor(v + 0.5f); }

} // namespace

RefPtr<TileMapLayer> TileMapLayer::create(const TmxLayer& data, Size cellSize, std::vector<RefPtr<TileSet>> tilesets)
{
    return makeRef<TileMapLayer>(data, cellSize, std::move(tilesets));
}

TileMapLayer::TileMapLayer(const TmxLayer& data, Size cellSize, std::vector<RefPtr<TileSet>> tilesets)
    : layerName_(data.name), properties_(data.properties), columns_(std::max(0, data.width)),
      rows_(std::max(0, data.height)), cell_(cellSize), gids_(data.gids), tilesets_(std::move(tilesets))
{
    // A layer whose data does not fill its grid would be read past its end; the parser refuses
    // such files, and a hand-made one is padded with empty cells.
    gids_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
    setName(layerName_);
    setContentSize({static_cast<float>(columns_) * cell_.width, static_cast<float>(rows_) * cell_.height});
    // Rounded, not cut off: an opacity of 0.5 gives 127.5 and is stored as 128.
    setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(data.opacity, 0.0f, 1.0f) * 255)));
    setCascadeOpacityEnabled(true);  // tile sprites fade with their layer
    setVisible(data.visible);
    for (const RefPtr<TileSet>& set : tilesets_) {
        const Size t = set->tileSize();
        // A single tileset with another tile size is enough to make draw take the slower path that
        // allows for overlap.
        if (t != cell_) gridAligned_ = false;
        // The most by which a tile sticks out of its cell: 32 x 48 tiles on 32 x 32 cells need a
        // height of 16. draw widens its cell range by this.
        overhang_.width = std::max(overhang_.width, t.width - cell_.width);
        overhang_.height = std::max(overhang_.height, t.height - cell_.height);
        set->prepareFilter(filter_);
    }
    // Id 0 is an empty cell. The scan stops at the first id without a picture because the layer
    // warns just once.
    for (std::uint32_t gid : gids_)
        if (gid != 0 && !drawableSet(gid)) {
            warnUnknown(gid);
            break;
        }
}

const TileSet* TileMapLayer::drawableSet(std::uint32_t gid) const
{
    // The first set that holds the id decides: if it cannot draw it, no later set is tried and the
    // cell counts as empty.
    for (const RefPtr<TileSet>& set : tilesets_)
        if (set->holds(gid)) return set->canDraw(gid) ? set.get() : nullptr;
    return nullptr;
}

void TileMapLayer::warnUnknown(std::uint32_t gid)
{
    if (warnedUnknown_) return;
    warnedUnknown_ = true;
    logf("tile layer '%s': no tileset picture shows gid %u; such cells are drawn empty", layerName_.c_str(),
         static_cast<unsigned>(gid));
}

int TileMapLayer::getTileGIDAt(int x, int y) const
{
    // -1 means outside the grid, as distinct from 0 for an empty cell inside it.
    if (!inside(x, y)) return -1;
    return static_cast<int>(gids_[cellIndex(x, y)]);
}

void TileMapLayer::setTileGID(int gid, int x, int y)
{
    if (!inside(x, y)) return;
    // The flip bits are removed, so the stored id is the plain tile number that the tileset
    // lookups take.
    const std::uint32_t value = static_cast<std::uint32_t>(gid) & ~kTmxFlipBits;
    // An id without a picture is still stored, so getTileGIDAt returns it although nothing is
    // drawn.
    if (value != 0 && !drawableSet(value)) warnUnknown(value);
    const std::size_t i = cellIndex(x, y);
    if (gids_[i] == value) return;
    gids_[i] = value;
    // The count is tested first because sprites_ stays empty until getTileAt makes the first
    // sprite, and indexing it before then would run past its end.
    if (spriteCount_ > 0 && sprites_[i]) refreshSprite(i);
}

Vec2 TileMapLayer::getPositionAt(int x, int y) const
{
    // Rows count from the top but y grows upwards: with 10 rows of height 32, row 0 lies at 288
    // and row 9 at 0. The cell is not checked against the grid.
    return {static_cast<float>(x) * cell_.width, static_cast<float>(rows_ - y - 1) * cell_.height};
}

Sprite* TileMapLayer::getTileAt(int x, int y)
{
    if (!inside(x, y)) return nullptr;
    const std::size_t i = cellIndex(x, y);
    if (spriteCount_ > 0 && drawnBySprite(i)) return sprites_[i].get();
    const std::uint32_t gid = gids_[i];
    const TileSet* set = drawableSet(gid);
    if (!set) return nullptr;
    // Sized on first use, so a layer whose tiles are never asked for does not pay for a pointer
    // per cell.
    if (sprites_.empty()) sprites_.resize(gids_.size());
    RefPtr<Sprite> sprite = Sprite::createWithTexture(set->textureRef(filter_));
    sprite->setTextureRect(set->pixelRect(gid));
    // Anchored at the bottom-left corner, which is the point getPositionAt returns.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(getPositionAt(x, y));
    addChild(sprite);
    sprites_[i] = std::move(sprite);
    ++spriteCount_;
    return sprites_[i].get();
}

void TileMapLayer::refreshSprite(std::size_t i)
{
    if (!drawnBySprite(i)) return;
    const std::uint32_t gid = gids_[i];
    const TileSet* set = drawableSet(gid);
    // This is also the path for id 0: clearing a cell removes its sprite from the layer.
    if (!set) {
        removeChild(sprites_[i].get());
        sprites_[i].reset();
        --spriteCount_;
        return;
    }
    Sprite& sprite = *sprites_[i];
    if (sprite.getTexture() != set->texture(filter_)) sprite.setTexture(set->textureRef(filter_));
    sprite.setTextureRect(set->pixelRect(gid));
}

// More than a query: it forgets a sprite that is no longer a child of this layer, so spriteCount_
// may drop during a call. sprites_ must already have its full size.
bool TileMapLayer::drawnBySprite(std::size_t i)
{
    RefPtr<Sprite>& sprite = sprites_[i];
    if (!sprite) return false;
    if (sprite->getParent() == this) return true;
    sprite.reset();  // taken out of the layer by someone: the cell is drawn from the grid again
    --spriteCount_;
    return false;
}

void TileMapLayer::setTextureFilter(TextureFilter f)
{
    if (f == filter_) return;
    // Set before the sprites are refreshed, because refreshSprite picks the texture by filter_.
    filter_ = f;
    for (const RefPtr<TileSet>& set : tilesets_) set->prepareFilter(f);
    for (std::size_t i = 0; spriteCount_ > 0 && i < sprites_.size(); ++i)
        if (sprites_[i]) refreshSprite(i);
}

void TileMapLayer::draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity)
{
    if (opacity == 0 || columns_ == 0 || rows_ == 0 || cell_.width <= 0 || cell_.height <= 0) return;
    // A zero determinant means the layer is flattened to a line or point; it covers no area and
    // the transform cannot be inverted.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return;
    // The screen in the layer's space; cells counted from the bottom here, as the space is.
    const Rect seen = toWorld.inverted().applyToRect(ctx.visibleRect());
    // Tiles extend right and up from their cell's corner, so a cell left of the view can still
    // reach into it. With 32-wide cells, no overhang and a view from 40 to 128, c0 is 1 and c1 is
    // 3; cell 4 merely touches the edge. The limits columns_ and -1 let a layer out of view give
    // an empty range.
    const int c0 = clampedIndex(std::floor((seen.minX() - overhang_.width) / cell_.width), 0, columns_);
    const int c1 = clampedIndex(std::ceil(seen.maxX() / cell_.width) - 1, -1, columns_ - 1);
    const int b0 = clampedIndex(std::floor((seen.minY() - overhang_.height) / cell_.height), 0, rows_);
    const int b1 = clampedIndex(std::ceil(seen.maxY() / cell_.height) - 1, -1, rows_ - 1);
    if (c1 < c0 || b1 < b0) return;

    const AffineTransform m = ctx.toPixels(toWorld);
    // Upright tiles get corners on whole pixels: neighbours then share their edges exactly, so
    // no seam opens at fractional scales whatever the renderer does with rectangles.
    const bool upright = m.b == 0 && m.c == 0;
    const Color3B tint = getColor();
    const Color4B color{tint.r, tint.g, tint.b, opacity};
    const SDL_Color vertexColor{tint.r, tint.g, tint.b, opacity};
    // Linear filtering mixes in neighbouring texels, so tile edges need different texture
    // coordinates than with the other filter.
    const bool inset = filter_ == TextureFilter::Linear;
    QuadBatch& batch = ctx.batch();

    auto modeOf = [&](const TileSet& set, std::uint32_t gid) {
        // Opaque mode needs both a tile without see-through pixels and a layer at full opacity.
        return opacity == 255 && set.isOpaque(gid) ? BlendMode::Opaque : BlendMode::Alpha;
    };
    auto drawCell = [&](const TileSet& set, std::uint32_t gid, BlendMode mode, int c, int b) {
        const Size size = set.tileSize();
        const Rect local(static_cast<float>(c) * cell_.width, static_cast<float>(b) * cell_.height, size.width,
                         size.height);
        const QuadUv& uv = set.uv(gid, inset);
        const Texture* texture = set.texture(filter_);
        if (!upright) {
            batch.addRect(texture, mode, m, local, uv, color);
            return;
        }
        // Neighbours compute a shared edge from the same coordinate and so round it alike: at
        // scale 1.5 with 33-wide cells and no offset, 49.5 becomes 50 for both.
        const float x0 = snap(m.a * local.minX() + m.tx), x1 = snap(m.a * local.maxX() + m.tx);
        const float y0 = snap(m.d * local.minY() + m.ty), y1 = snap(m.d * local.maxY() + m.ty);
        const SDL_Vertex corners[4] = {{{x0, y0}, vertexColor, {uv.bottomLeft.x, uv.bottomLeft.y}},
                                       {{x1, y0}, vertexColor, {uv.bottomRight.x, uv.bottomRight.y}},
                                       {{x0, y1}, vertexColor, {uv.topLeft.x, uv.topLeft.y}},
                                       {{x1, y1}, vertexColor, {uv.topRight.x, uv.topRight.y}}};
        batch.addQuad(texture, mode, corners);
    };
    auto cellGid = [&](int c, int b) -> std::uint32_t {
        // b counts rows from the bottom while the grid is stored from the top: with 10 rows, b = 0
        // reads row 9.
        const std::size_t i = cellIndex(c, rows_ - 1 - b);
        // Reported as empty because the sprite, a child node, draws this cell; otherwise it would
        // appear twice.
        if (spriteCount_ > 0 && drawnBySprite(i)) return 0;
        return gids_[i];
    };

    if (gridAligned_) {
        // Tiles never overlap, so drawing each tileset's opaque tiles before its see-through
        // ones gives the same picture with far fewer batch breaks.
        for (const RefPtr<TileSet>& set : tilesets_)
            for (const BlendMode pass : {BlendMode::Opaque, BlendMode::Alpha})
                for (int b = b0; b <= b1; ++b)
                    for (int c = c0; c <= c1; ++c) {
                        const std::uint32_t gid = cellGid(c, b);
                        // The range is walked twice per tileset, and a cell passes this test in
                        // just the one pass that matches its set and blend mode.
                        if (gid == 0 || drawableSet(gid) != set.get() || modeOf(*set, gid) != pass) continue;
                        drawCell(*set, gid, pass, c, b);
                    }
        return;
    }
    // Tiles larger than a cell overlap the row above: rows go from the top down, as Tiled draws.
    for (int b = b1; b >= b0; --b)
        for (int c = c0; c <= c1; ++c) {
            const std::uint32_t gid = cellGid(c, b);
            if (gid == 0) continue;
            if (const TileSet* set = drawableSet(gid)) drawCell(*set, gid, modeOf(*set, gid), c, b);
        }
}

} // namespace stage
