/*
 * Turns a TMX file into a node with one child layer per tile layer. load works in two stages: it
 * reads, parses and builds everything in local variables, then swaps the results into the members,
 * so an early return on failure leaves the previous map as it was. create wraps load and reports a
 * failure as an asset failure.
 */
#include "stage/tilemap/TileMap.h"

#include "stage/base/Log.h"
#include "stage/files/AssetFailures.h"
#include "stage/files/FileUtils.h"
#include "stage/formats/TmxParser.h"

namespace stage {

RefPtr<TileMap> TileMap::create(const std::string& tmxFile)
{
    auto map = makeRef<TileMap>();
    std::string error;
    if (!map->load(tmxFile, &error)) {
        reportAssetFailure(error);
        return {};
    }
    return map;
}

bool TileMap::load(const std::string& tmxFile, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const auto text = FileUtils::instance().readText(tmxFile);
    if (!text) return fail("cannot read tile map " + tmxFile + ": file not found or unreadable");
    ParseResult<TmxMapData> parsed = parseTmx(*text, tmxFile);
    if (!parsed) return fail(parsed.error());
    const TmxMapData& data = parsed.value();
    if (data.width <= 0 || data.height <= 0 || data.tileWidth <= 0 || data.tileHeight <= 0)
        return fail(tmxFile + ": the map has no cells");

    std::vector<RefPtr<TileSet>> tilesets;
    for (const TmxTileset& ts : data.tilesets) {
        std::string why;
        RefPtr<TileSet> set = TileSet::load(ts, &why);
        if (!set) return fail(tmxFile + ": " + why);
        tilesets.push_back(std::move(set));
    }
    const Size cell(static_cast<float>(data.tileWidth), static_cast<float>(data.tileHeight));
    std::vector<RefPtr<TileMapLayer>> layers;
    std::vector<std::string> names;
    for (const TmxLayer& layer : data.layers) {
        // Every layer gets the full tileset list, since its cells may use ids from different sets.
        layers.push_back(TileMapLayer::create(layer, cell, tilesets));
        names.push_back(layer.name);
    }

    // Everything is loaded: only now is the old content replaced.
    for (const RefPtr<TileMapLayer>& old : layers_) removeChild(old.get());
    fileName_ = tmxFile;
    columns_ = data.width;
    rows_ = data.height;
    tileSize_ = cell;
    properties_ = data.properties;
    tilesets_ = std::move(tilesets);
    layers_ = std::move(layers);
    layerNames_ = std::move(names);
    // For example, 10 columns by 5 rows of 32 x 32 cells give 320 x 160.
    setContentSize({static_cast<float>(columns_) * cell.width, static_cast<float>(rows_) * cell.height});
    // The index serves as z-order, so layers later in the file are drawn over earlier ones.
    for (std::size_t i = 0; i < layers_.size(); ++i) addChild(layers_[i], static_cast<int>(i));
    return true;
}

TileMapLayer* TileMap::getLayer(const std::string& name) const
{
    // When several layers share a name, the first in file order is returned.
    for (const RefPtr<TileMapLayer>& layer : layers_)
        if (layer->getLayerName() == name) return layer.get();
    return nullptr;
}

} // namespace stage
