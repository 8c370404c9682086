// The mine grid's drawn copy in the two TMX maps.
#include "world/MineMapMirror.h"

#include "stage/tilemap/TileMap.h"
#include "stage/tilemap/TileMapLayer.h"

#include <string>

namespace delvix {

// Joins two stacked tile maps into one mine, looking up the drawn layers by name once and keeping
// them in a table by map and layer. copyGrid reads the maps through that table into a grid, and
// cellChanged writes single cell changes back through it. The table holds plain pointers, so
// attach has to run again when a map is replaced.
void MineMapMirror::attach(stage::TileMap* upper, stage::TileMap* lower)
{
    upper_ = upper;
    lower_ = lower;
    const std::array<stage::TileMap*, 2> maps{upper, lower};
    for (std::size_t m = 0; m < maps.size(); ++m) {
        for (int l = 0; l < kMineLayerCount; ++l) {
            layers_[m][static_cast<std::size_t>(l)] =
                maps[m] ? maps[m]->getLayer(std::string(mineLayerName(static_cast<MineLayer>(l)))) : nullptr;
        }
    }
}

MineGrid MineMapMirror::copyGrid() const
{
    // The height adds the lower map's rows to the upper share, so one map alone gives an empty
    // grid.
    if (!upper_ || !lower_)
        return {};
    MineGrid grid(upper_->getColumns(), kUpperMapRows + lower_->getRows(), tile::kNone);
    for (int l = 0; l < kMineLayerCount; ++l) {
        const auto layer = static_cast<MineLayer>(l);
        auto cells = grid.cells(layer);
        for (int y = 0; y < grid.height(); ++y) {
            const stage::TileMapLayer* drawn = layerFor(layer, y);
            // Cells of an absent layer keep the tile::kNone they were filled with.
            if (!drawn)
                continue;
            const int row = splitMapRow(y).row;
            for (int x = 0; x < grid.width(); ++x) {
                cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(grid.width()) +
                      static_cast<std::size_t>(x)] = drawn->getTileGIDAt(x, row);
            }
        }
    }
    return grid;
}

stage::TileMapLayer* MineMapMirror::layerFor(MineLayer layer, int y) const
{
    // The row picks the map: 149 is still in the upper one, 150 in the lower.
    return layers_[splitMapRow(y).lower ? 1 : 0][static_cast<std::size_t>(layer)];
}

void MineMapMirror::cellChanged(MineLayer layer, int x, int y, int gid)
{
    if (stage::TileMapLayer* drawn = layerFor(layer, y))
        drawn->setTileGID(gid, x, splitMapRow(y).row);
}

} // namespace delvix
