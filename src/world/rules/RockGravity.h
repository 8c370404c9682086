// One tick of the pending falling rocks over the mine grid.
#pragma once

#include "world/rules/MineGrid.h"
#include "world/rules/RockFall.h"

#include <vector>

namespace delvix {

/// How often pending rocks are advanced and the mine shakes.
inline constexpr float kRockGravityInterval = 0.1F;

/// What a tick did beyond the grid and the list.
struct RockGravityTick {
    /// The list was empty at the start: the rock and shake timers stop and the shake resets.
    bool idle = false;
    /// Rocks that dropped onto a new tile.
    int rocksDropped = 0;
    /// Records dropped with the rock left in place (something holds it, or nothing to fall into).
    int rocksHeld = 0;
    /// A rock landed on the miner's tile.
    bool minerHit = false;
    /// Drops that undermined another rock: each sounds the alarm and warns, as a dug tile does.
    int rockAlarms = 0;
};

/// Advances every pending rock by `elapsed`, visiting the list from the last record to the
/// first. A rock whose time has not run out is forgotten once the tile below it no longer lets
/// it fall; one whose time ran out drops through the fall-through tiles below it, its old tile
/// is dug out announced (which may queue rocks above it: they are appended and wait for the
/// next tick), and the record is removed. `miner` is the miner's tile.
RockGravityTick updateRockGravity(MineGrid& grid, std::vector<RockFall>& rockFalls, float elapsed, TileCoord miner);

} // namespace delvix
