// The drawn copy of the mine: the two stacked TMX maps follow every cell the mine grid changes.
#pragma once

#include "world/rules/MineGrid.h"
#include "world/rules/MineLayer.h"

#include <array>

namespace stage {
class TileMap;
class TileMapLayer;
} // namespace stage

namespace delvix {

/// Writes each changed cell of the grid into the layer of the map that draws it: rows 0..149
/// into the upper map, the rest into the lower one. The maps are borrowed (the scene graph
/// owns them); a layer a map does not have takes no writes.
class MineMapMirror final : public MineGridObserver {
public:
    /// Draws into `upper` and `lower` from now on; null maps draw nothing.
    void attach(stage::TileMap* upper, stage::TileMap* lower);

    /// The grid the two maps make together: the upper map's width, both maps' rows, every
    /// cell of every layer as the maps hold it, -1 in a layer a map does not have.
    [[nodiscard]] MineGrid copyGrid() const;

    /// The drawn layer of mine row `y`, or null when its map has no such layer.
    [[nodiscard]] stage::TileMapLayer* layerFor(MineLayer layer, int y) const;
    [[nodiscard]] bool hasLayer(MineLayer layer, int y) const { return layerFor(layer, y) != nullptr; }

    void cellChanged(MineLayer layer, int x, int y, int gid) override;

private:
    // By map (upper, lower), then by layer.
    std::array<std::array<stage::TileMapLayer*, kMineLayerCount>, 2> layers_{};
    stage::TileMap* upper_ = nullptr;
    stage::TileMap* lower_ = nullptr;
};

} // namespace delvix
