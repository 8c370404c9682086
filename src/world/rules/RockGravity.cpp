// The drop of pending rocks.
#include "world/rules/RockGravity.h"

#include "world/rules/TileClasses.h"
#include "world/rules/TileReshaper.h"

#include <cstddef>

namespace delvix {

namespace {

constexpr MineLayer kGame = MineLayer::Game;

// Tiles directly below (x, y) that a rock falls through.
int fallDistance(const MineGrid& grid, int x, int y)
{
    int d = 0;
    while (isRockFallThrough(grid.getGID(x, y + 1 + d, kGame))) {
        ++d;
    }
    return d;
}

} // namespace

RockGravityTick updateRockGravity(MineGrid& grid, std::vector<RockFall>& rockFalls, float elapsed, TileCoord miner)
{
    RockGravityTick tick;
    if (rockFalls.empty()) {
        tick.idle = true;
        return tick;
    }
    // Records appended during the visit sit past `i` and are left for the next tick.
    for (std::size_t i = rockFalls.size(); i-- > 0;) {
        RockFall& r = rockFalls[i];
        r.timeLeft -= elapsed;
        if (r.timeLeft >= 0.0F) {
            if (!isRockFallThrough(grid.getGID(r.x, r.y + 1, kGame))) {
                rockFalls.erase(rockFalls.begin() + static_cast<std::ptrdiff_t>(i));
                ++tick.rocksHeld;
            }
            continue;
        }
        const int x = r.x;
        const int y = r.y;
        rockFalls.erase(rockFalls.begin() + static_cast<std::ptrdiff_t>(i));
        const int d = fallDistance(grid, x, y);
        if (d == 0) {
            ++tick.rocksHeld;
            continue;
        }
        grid.setGID(tile::kRock, x, y + d, kGame);
        const DigOutcome dug = digOutTile(grid, rockFalls, x, y, true);
        tick.rockAlarms += dug.rockAlarm ? 1 : 0;
        ++tick.rocksDropped;
        if (miner == TileCoord{x, y + d}) {
            tick.minerHit = true;
        }
    }
    return tick;
}

} // namespace delvix
