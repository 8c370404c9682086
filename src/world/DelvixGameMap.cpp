// Tile access of the game scene: the mine grid holds the tiles of both stacked maps, rows
// above 149 being the lower map's; layers are named as in the maps.
#include "world/DelvixGame.h"

#include "stage/formats/TmxMapData.h"

namespace delvix {

bool DelvixGame::hasLayer(MineLayer layer, int y) const
{
    return layerPresent_[splitMapRow(y).lower ? 1 : 0][static_cast<std::size_t>(layer)];
}

void DelvixGame::copyMapIntoGrid(const stage::TmxMapData& map, bool lower, int firstRow)
{
    for (int l = 0; l < kMineLayerCount; ++l) {
        const auto layer = static_cast<MineLayer>(l);
        const stage::TmxLayer* source = map.layer(std::string(mineLayerName(layer)));
        layerPresent_[lower ? 1 : 0][static_cast<std::size_t>(l)] = source != nullptr;
        auto cells = grid_.cells(layer);
        for (int y = 0; y < map.height; ++y) {
            for (int x = 0; x < map.width && x < grid_.width(); ++x) {
                const int row = firstRow + y;
                if (!grid_.contains(x, row))
                    continue;
                const int gid = source ? static_cast<int>(source->gidAt(x, y)) : tile::kNone;
                cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(grid_.width()) +
                      static_cast<std::size_t>(x)] = gid;
            }
        }
    }
}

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

stage::Vec2 DelvixGame::getPositionAt(float x, float y, std::string_view layer) const
{
    const auto which = mineLayerFromName(layer);
    if (!which || !layerPresent_[0][static_cast<std::size_t>(*which)])
        return {1, 1};
    // A cell's bottom-left corner, rows counted from the top of the upper map.
    return {x * tileWidth_, (static_cast<float>(upperRows_) - y - 1) * tileHeight_};
}

stage::Vec2 DelvixGame::getPosForXY(int x, int y) const
{
    const float scaleX = mapContainer_ ? mapContainer_->getScaleX() : mapScale_;
    const float scaleY = mapContainer_ ? mapContainer_->getScaleY() : mapScale_;
    const float tw = tileWidth_ * scaleX;
    const float th = tileHeight_ * scaleY;
    return {tw * static_cast<float>(x) + tw / 2,
            th * static_cast<float>(kUpperMapRows - 1 - y) + th / 2};
}

} // namespace delvix
