/*
 * Cuts a tileset picture into tiles and records where they sit, their texture corners and whether
 * they are opaque. load() checks the geometry and fetches the shared picture before it builds the
 * set, because measureTiles() divides by the tile sizes and reads the picture's pixels.
 * prepareFilter() may later add a copy with another filter, and textureRef() picks between the
 * two.
 */
#include "stage/tilemap/TileSet.h"

#include "stage/scene/TextureCache.h"

#include <SDL.h>

#include <algorithm>

namespace stage {

namespace {

/// How many tiles of `tile` pixels fit along `extent` pixels between the margins.
int tilesAlong(int extent, int tile, int margin, int spacing)
{
    // The last tile has no gap after it, so one spacing is added back: 72 pixels with margin 1,
    // spacing 2 and tiles of 16 give room 72, and 72 / 18 = 4 tiles.
    const int room = extent - 2 * margin + spacing;
    return room <= 0 ? 0 : room / (tile + spacing);
}

// Needs a surface of four bytes per pixel and a rectangle that lies inside it; nothing is
// bounds-checked here. Rows are stepped by pitch, which may be larger than the width in bytes.
bool allOpaque(const SDL_Surface* s, const Rect& r)
{
    const auto* base = static_cast<const std::uint8_t*>(s->pixels);
    const int x0 = static_cast<int>(r.minX()), y0 = static_cast<int>(r.minY());
    const int x1 = static_cast<int>(r.maxX()), y1 = static_cast<int>(r.maxY());
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = x0; x < x1; ++x)
            if (row[x * 4 + 3] != 255) return false;  // RGBA32: alpha is the fourth byte
    }
    return true;
}

} // namespace

RefPtr<TileSet> TileSet::load(const TmxTileset& data, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) *error = "tileset '" + data.name + "': " + why;
        return RefPtr<TileSet>();
    };
    // Also keeps tile + spacing above zero, the divisor in tilesAlong().
    if (data.tileWidth <= 0 || data.tileHeight <= 0 || data.spacing < 0 || data.margin < 0)
        return fail("bad tile geometry");
    std::string why;
    RefPtr<Texture> picture = TextureCache::instance().addImage(data.imagePath, &why);
    if (!picture) return fail(why);
    const int fitColumns = tilesAlong(picture->pixelsWide(), data.tileWidth, data.margin, data.spacing);
    // Too many columns would place tiles past the right edge. A count of 0 passes and is worked
    // out from the picture in measureTiles().
    if (data.columns > fitColumns)
        return fail(std::to_string(data.columns) + " columns of tiles do not fit in picture " + data.imagePath + " (" +
                    std::to_string(picture->pixelsWide()) + " pixels wide)");
    RefPtr<TileSet> set(new TileSet(data, std::move(picture)));
    set->measureTiles();
    return set;
}

TileSet::TileSet(const TmxTileset& data, RefPtr<Texture> picture) : data_(data), shared_(std::move(picture)) {}

void TileSet::measureTiles()
{
    const int columns = data_.columns > 0
                            ? data_.columns
                            : tilesAlong(shared_->pixelsWide(), data_.tileWidth, data_.margin, data_.spacing);
    const int rows = tilesAlong(shared_->pixelsHigh(), data_.tileHeight, data_.margin, data_.spacing);
    // Ids past the picture's last row stay known to the tileset but have nothing to show.
    const long long fit = static_cast<long long>(columns) * rows;
    // With 4 columns, 2 rows and a tileCount of 10, only 8 tiles are stored and canDraw() refuses
    // the last two. If no column fits, count is 0 and the divisions by columns below never run.
    const auto count = static_cast<std::size_t>(std::clamp<long long>(data_.tileCount, 0, fit));
    const SDL_Surface* pixels = shared_->surface();
    const bool scan = shared_->hasTransparentPixels();
    tiles_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int column = static_cast<int>(i % static_cast<std::size_t>(columns));
        const int row = static_cast<int>(i / static_cast<std::size_t>(columns));
        Tile& t = tiles_[i];
        t.rect = {static_cast<float>(data_.margin + column * (data_.tileWidth + data_.spacing)),
                  static_cast<float>(data_.margin + row * (data_.tileHeight + data_.spacing)),
                  static_cast<float>(data_.tileWidth), static_cast<float>(data_.tileHeight)};
        t.uv = QuadUv::fromPixelRect(*shared_, t.rect);
        // A 16-pixel tile at x 19 is sampled from 19.5 over a width of 15. A one-pixel side keeps
        // its full size, as the inset would shrink it to nothing.
        const float inX = data_.tileWidth > 1 ? 0.5f : 0.0f, inY = data_.tileHeight > 1 ? 0.5f : 0.0f;
        t.insetUv = QuadUv::fromPixelRect(
            *shared_, {t.rect.minX() + inX, t.rect.minY() + inY, t.rect.size.width - 2 * inX, t.rect.size.height - 2 * inY});
        t.opaque = !scan || allOpaque(pixels, t.rect);
    }
}

void TileSet::prepareFilter(TextureFilter f)
{
    // One copy is kept at a time, so asking for a filter that neither texture has replaces it.
    if (shared_->getFilter() == f || (copy_ && copy_->getFilter() == f)) return;
    RefPtr<Texture> copy = Texture::createFromSurface(shared_->surface(), shared_->getName());
    if (!copy) return;  // SDL refused the copy; the shared picture is drawn instead
    copy->setFilter(f);
    copy_ = std::move(copy);
}

const RefPtr<Texture>& TileSet::textureRef(TextureFilter f) const
{
    if (shared_->getFilter() != f && copy_ && copy_->getFilter() == f) return copy_;
    return shared_;
}

} // namespace stage
