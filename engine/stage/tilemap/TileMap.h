// An orthogonal TMX tile map as a scene node: its tilesets and one child per tile layer,
// found by name. Cell (c, r), rows from the top, has its bottom-left corner at
// (c x tile width, (rows - r - 1) x tile height) in the map's space.
#pragma once

#include "stage/formats/TmxMapData.h"
#include "stage/scene/Node.h"
#include "stage/tilemap/TileMapLayer.h"
#include "stage/tilemap/TileSet.h"

#include <string>
#include <vector>

namespace stage {

class TileMap : public Node {
public:
    /// The map in `tmxFile` (an asset name or a path); null, with the reason logged, when it
    /// cannot be loaded.
    static RefPtr<TileMap> create(const std::string& tmxFile);
    TileMap() = default;

    /// Reads and parses `tmxFile`, loads its tileset pictures and builds its layers. On failure
    /// `error` names the file and the cause and the map is unchanged.
    [[nodiscard]] bool load(const std::string& tmxFile, std::string* error);

    [[nodiscard]] const std::string& getFileName() const { return fileName_; }
    /// Columns by rows.
    [[nodiscard]] Size getMapSize() const { return {static_cast<float>(columns_), static_cast<float>(rows_)}; }
    [[nodiscard]] int getColumns() const { return columns_; }
    [[nodiscard]] int getRows() const { return rows_; }
    /// One cell, in the map's space.
    [[nodiscard]] Size getTileSize() const { return tileSize_; }
    /// The tile layer called `name`, or null.
    [[nodiscard]] TileMapLayer* getLayer(const std::string& name) const;
    /// The tile layers' names in file order.
    [[nodiscard]] const std::vector<std::string>& getLayerNames() const { return layerNames_; }
    [[nodiscard]] const std::vector<RefPtr<TileSet>>& getTileSets() const { return tilesets_; }
    [[nodiscard]] const std::vector<TmxProperty>& getProperties() const { return properties_; }

private:
    std::string fileName_;
    int columns_ = 0;
    int rows_ = 0;
    Size tileSize_;
    std::vector<TmxProperty> properties_;
    std::vector<RefPtr<TileSet>> tilesets_;
    std::vector<RefPtr<TileMapLayer>> layers_;
    std::vector<std::string> layerNames_;
};

} // namespace stage
