// Plain data of an orthogonal TMX tile map, as read from the file; no textures, no nodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

/// A custom property of a map or a layer; `type` is Tiled's ("string" when absent).
struct TmxProperty {
    std::string name;
    std::string type;
    std::string value;
};

/// One tileset embedded in the map.
struct TmxTileset {
    std::uint32_t firstGid = 1;
    std::string name;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;  ///< computed from the image when the file leaves it out
    int columns = 0;    ///< computed from the image when the file leaves it out
    std::string imageSource;  ///< as written in the file, relative to the map's folder
    std::string imagePath;    ///< imageSource joined to the map file's folder
    int imageWidth = 0;
    int imageHeight = 0;

    /// True when `gid` (flip bits already off) is one of this tileset's tiles.
    bool holds(std::uint32_t gid) const
    {
        return gid >= firstGid && gid - firstGid < static_cast<std::uint32_t>(tileCount);
    }
};

/// One tile layer; cells row by row from the top-left, flip bits masked off, 0 = no tile.
struct TmxLayer {
    std::string name;
    int width = 0;
    int height = 0;
    float opacity = 1.0f;
    bool visible = true;
    std::vector<TmxProperty> properties;
    std::vector<std::uint32_t> gids;

    /// The cell at column x, row y (from the top); the caller keeps x, y in range.
    std::uint32_t gidAt(int x, int y) const { return gids[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    /// The property called `name`, or nullptr.
    const TmxProperty* property(const std::string& propertyName) const;
};

/// A whole map: its grid, its tilesets in ascending firstGid order, its tile layers in file order.
struct TmxMapData {
    int width = 0;       ///< columns
    int height = 0;      ///< rows
    int tileWidth = 0;   ///< pixels
    int tileHeight = 0;  ///< pixels
    std::vector<TmxProperty> properties;
    std::vector<TmxTileset> tilesets;
    std::vector<TmxLayer> layers;

    /// The layer called `name`, or nullptr.
    const TmxLayer* layer(const std::string& layerName) const;
    TmxLayer* layer(const std::string& layerName);
    /// The tileset holding `gid`, or nullptr (also for 0).
    const TmxTileset* tilesetForGid(std::uint32_t gid) const;
};

/// The flip and rotation bits of a stored GID; they are masked off when a layer is read.
inline constexpr std::uint32_t kTmxFlipBits = 0xF0000000u;

} // namespace stage
