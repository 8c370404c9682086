// Falling rocks and the mine shake of the game scene.
#include "world/DelvixGame.h"

#include "world/rules/MineShake.h"
#include "world/rules/RockGravity.h"

#include <cstdlib>

namespace delvix {

void DelvixGame::shakeMine(float /*elapsed*/)
{
    if (gameMode_ != kModePlay)
        return;
    shakeOffset_ = nextShakeOffset(shakeOffset_, lrand48());
    if (mapContainer_)
        mapContainer_->setAnchorPoint({shakeOffset_, 0});
}

void DelvixGame::stopShakeMine()
{
    unschedule(timer::kShakeMine);
    shakeOffset_ = 0;
    if (mapContainer_)
        mapContainer_->setAnchorPoint({0, 0});
}

void DelvixGame::updateRockGravity(float elapsed)
{
    if (gameMode_ != kModePlay || paused_)
        return;
    const RockGravityTick tick =
        delvix::updateRockGravity(grid_, rockFalls_, elapsed, TileCoord{playerTileX_, playerTileY_});
    if (tick.idle) {
        unschedule(timer::kRockGravity);
        stopShakeMine();
        return;
    }
    // Both rock timers are running (this is one of them), so only the warning is new; one
    // message shows all of them, but every undermined rock sounds its own alarm.
    for (int i = 0; i < tick.rockAlarms; ++i)
        playSound("ALARM");
    if (tick.rockAlarms > 0)
        showMessage(translated("Watch out for rock above you!"), 1);
    if (tick.minerHit)
        gameOver(translated("You have got smashed by a rock!"), "ROCK");
}

} // namespace delvix
