// One tileset of a loaded map: its picture, where each tile sits in it, and which tiles are
// fully opaque, worked out once at load so drawing only looks things up.
#pragma once

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"
#include "stage/formats/TmxMapData.h"
#include "stage/render/QuadUv.h"
#include "stage/scene/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

class TileSet : public Ref {
public:
    /// Loads the tileset's picture through the texture cache. Null when the picture is missing,
    /// cannot be decoded or the tile geometry is unusable; `error` then names the picture.
    static RefPtr<TileSet> load(const TmxTileset& data, std::string* error);

    [[nodiscard]] const TmxTileset& data() const { return data_; }
    /// True when `gid` is one of this tileset's ids (even one its picture is too small to show).
    [[nodiscard]] bool holds(std::uint32_t gid) const { return data_.holds(gid); }
    /// True when the picture holds the pixels of `gid`; only such tiles are drawn.
    [[nodiscard]] bool canDraw(std::uint32_t gid) const
    {
        return holds(gid) && gid - data_.firstGid < static_cast<std::uint32_t>(tiles_.size());
    }
    /// Size of one tile in pixels (it may differ from the map's cell size).
    [[nodiscard]] Size tileSize() const
    {
        return {static_cast<float>(data_.tileWidth), static_cast<float>(data_.tileHeight)};
    }

    // The lookups below need canDraw(gid).
    /// The tile's region of the picture, origin top-left.
    [[nodiscard]] const Rect& pixelRect(std::uint32_t gid) const { return tile(gid).rect; }
    /// Texture corners; `inset` pulls them in by half a texel so smooth filtering does not
    /// sample the neighbouring tile.
    [[nodiscard]] const QuadUv& uv(std::uint32_t gid, bool inset) const { return inset ? tile(gid).insetUv : tile(gid).uv; }
    /// True when every pixel of the tile is fully opaque.
    [[nodiscard]] bool isOpaque(std::uint32_t gid) const { return tile(gid).opaque; }

    /// Makes sure a texture with filter `f` exists: the shared picture when its filter is `f`,
    /// otherwise a private copy of it, so that one layer's filtering does not change another's.
    void prepareFilter(TextureFilter f);
    /// The texture to draw with filter `f` (prepared before); never null.
    [[nodiscard]] Texture* texture(TextureFilter f) const { return textureRef(f).get(); }
    [[nodiscard]] const RefPtr<Texture>& textureRef(TextureFilter f) const;

private:
    struct Tile {
        Rect rect;
        QuadUv uv;
        QuadUv insetUv;
        bool opaque = false;
    };

    TileSet(const TmxTileset& data, RefPtr<Texture> picture);
    void measureTiles();
    [[nodiscard]] const Tile& tile(std::uint32_t gid) const { return tiles_[gid - data_.firstGid]; }

    TmxTileset data_;
    RefPtr<Texture> shared_;  // the texture cache's picture
    RefPtr<Texture> copy_;    // the same pixels with the other filter, made on request
    std::vector<Tile> tiles_;
};

} // namespace stage
