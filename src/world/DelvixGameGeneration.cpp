// The game scene's part of level generation: the rules run over the scene's mine grid,
// whose drawn maps follow every cell they change.
#include "world/DelvixGame.h"

#include "world/rules/LevelGenerator.h"

namespace delvix {

void DelvixGame::randomizeLevel()
{
    delvix::randomizeLevel(grid_);
}

} // namespace delvix
