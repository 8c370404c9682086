// Builds the four layers of the two mine maps: the fixed shape that level generation fills.
#pragma once

#include <string>
#include <vector>

namespace tools {

/// One tile layer, row by row from the top-left; 0 = no tile.
struct GridLayer {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<int> gids;

    int at(int x, int y) const { return gids[static_cast<std::size_t>(y * width + x)]; }
    void set(int x, int y, int gid) { gids[static_cast<std::size_t>(y * width + x)] = gid; }
};

/// Where the fixed features of the surface stand; rows and columns of the upper map.
struct MineShape {
    int width = 100;
    int height = 150;
    int surfaceRow = 4;        ///< the row the miner walks on
    int entranceColumn = 27;   ///< left of the house: the one way down from the surface
    int shaftRows = 8;         ///< ladders under the entrance, from the crust down: the way back up
    int townFirstColumn = 30;  ///< the trodden path under the house, saloon and bank
    int townLastColumn = 46;
    int bedrockRows = 2;       ///< full rows of bedrock at the bottom of the lower map
};

enum class MapPart { Upper, Lower };

/// The layers in drawing order: "background", "game", "front", "fog".
std::vector<GridLayer> buildMineLayers(MapPart part, const MineShape& shape = {});

} // namespace tools
