// Tile access of the game scene: the mine grid holds the tiles of both stacked maps, rows
// above 149 being the lower map's; layers are named as in the maps.
#include "world/DelvixGame.h"

#include "stage/tilemap/TileMap.h"
#include "stage/tilemap/TileMapLayer.h"

#include <string>

namespace delvix {

// Translates between tile coordinates, layer names, grid contents and screen positions. getGID and
// setGID check the name and bounds and then touch the grid directly, while setGid goes through the
// rock-fall rules and may start the alarm timers. Sizes and positions are taken from the upper
// map, with fallbacks when it is absent.
float DelvixGame::getTileWidth() const
{
    return mapUpper_ ? mapUpper_->getTileSize().width : 0;
}

float DelvixGame::getTileHeight() const
{
    return mapUpper_ ? mapUpper_->getTileSize().height : 0;
}

// An unknown layer name, a cell off the grid or a layer missing at that row gives kNone, so
// callers need no bounds check.
int DelvixGame::getGID(int x, int y, std::string_view layer) const
{
    const auto which = mineLayerFromName(layer);
    if (!which || !grid_.contains(x, y) || !hasLayer(*which, y))
        return tile::kNone;
    return grid_.getGID(x, y, *which);
}

void DelvixGame::setGID(int gid, int x, int y, std::string_view layer)
{
    const auto which = mineLayerFromName(layer);
    if (!which || !grid_.contains(x, y) || !hasLayer(*which, y))
        return;
    grid_.setGID(gid, x, y, *which);
}

// Differs from setGID only by the case of one letter, but can set off rock falls and report them
// in its outcome.
DigOutcome DelvixGame::setGid(int x, int y, int gid, std::string_view layer, bool announce)
{
    const auto which = mineLayerFromName(layer);
    if (!which)
        return {};
    const DigOutcome outcome = delvix::setGid(grid_, rockFalls_, x, y, gid, *which, announce);
    if (outcome.rockAlarm) {
        playSound("ALARM");
        showMessage(translated("Watch out for rock above you!"), 1);
        schedule([this](float elapsed) { shakeMine(elapsed); }, timer::kShakeMine, kRockTimersInterval);
        schedule([this](float elapsed) { updateRockGravity(elapsed); }, timer::kRockGravity, kRockTimersInterval);
    }
    return outcome;
}

// Null when the layer is unknown or not drawn; the grid row is first converted to a row within its
// own map.
stage::Sprite* DelvixGame::getTileAt(int x, int y, std::string_view layer) const
{
    const auto which = mineLayerFromName(layer);
    stage::TileMapLayer* drawn = which ? mirror_.layerFor(*which, y) : nullptr;
    return drawn ? drawn->getTileAt(x, splitMapRow(y).row) : nullptr;
}

stage::Vec2 DelvixGame::getPositionAt(float x, float y, std::string_view layer) const
{
    const stage::TileMapLayer* drawn = mapUpper_ ? mapUpper_->getLayer(std::string(layer)) : nullptr;
    if (!drawn)
        return {1, 1};
    // Fractions are cut off, so 3.7 means tile 3.
    return drawn->getPositionAt(static_cast<int>(x), static_cast<int>(y));
}

// Gives the tile's centre, with y growing upwards. At a scaled width of 64, column 3 lies at 224.
// Row kUpperMapRows - 1 is centred half a tile above zero, and lower-map rows come out negative.
stage::Vec2 DelvixGame::getPosForXY(int x, int y) const
{
    const float scaleX = mapContainer_ ? mapContainer_->getScaleX() : mapScale_;
    const float scaleY = mapContainer_ ? mapContainer_->getScaleY() : mapScale_;
    const float tw = getTileWidth() * scaleX;
    const float th = getTileHeight() * scaleY;
    return {tw * static_cast<float>(x) + tw / 2,
            th * static_cast<float>(kUpperMapRows - 1 - y) + th / 2};
}

} // namespace delvix
