// Writes an orthogonal TMX map with CSV layers and one embedded tileset, as Tiled saves it.
#pragma once

#include "MineLayout.h"

#include <string>
#include <vector>

namespace tools {

struct TilesetImage {
    std::string name;
    std::string source;  ///< relative to the map's folder
    int imageWidth = 0;
    int imageHeight = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int columns = 0;
    int tileCount = 0;
};

/// The TMX text of a map whose layers all share the first layer's size.
std::string tmxText(const std::vector<GridLayer>& layers, const TilesetImage& tileset);

} // namespace tools
