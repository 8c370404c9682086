// The camera of the game scene: the miner stays at the screen centre and the map container
// moves beneath him.
#include "world/DelvixGame.h"

#include "stage/actions/MoveTo.h"

namespace delvix {

namespace {
constexpr int kCameraMoveTag = 33;
constexpr float kCameraMoveSeconds = 0.2F;
} // namespace

void DelvixGame::setViewPointCenter(stage::Vec2 p, bool instant)
{
    if (!mapContainer_)
        return;
    const stage::Vec2 target = screenCenter_ - p;
    if (instant) {
        mapContainer_->setPosition(target);
        return;
    }
    mapContainer_->stopActionByTag(kCameraMoveTag);
    auto move = stage::MoveTo::create(kCameraMoveSeconds, target);
    move->setTag(kCameraMoveTag);
    mapContainer_->runAction(move);
}

// Revealing the fog and the lamp around the new tile come with the light work.
void DelvixGame::setPlayerPos(int column, int row)
{
    playerTileX_ = column;
    playerTileY_ = row;
    setViewPointCenter(getPosForXY(column, row), false);
}

} // namespace delvix
