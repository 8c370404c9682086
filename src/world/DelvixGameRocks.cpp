// Falling rocks and the mine shake of the game scene.
#include "world/DelvixGame.h"

namespace delvix {

// Filled by the rocks work: counts down the pending rocks, drops them and shakes the mine.
// Until then the timers that setGid starts run without effect, and queued rocks wait.
void DelvixGame::shakeMine(float /*elapsed*/) {}

void DelvixGame::updateRockGravity(float /*elapsed*/) {}

} // namespace delvix
