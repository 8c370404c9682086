// Digging a tile out of the layer "game": the tunnel shape around it, structures that slide
// into the new hole, and rocks that lose their footing.
#pragma once

#include "world/rules/MineGrid.h"
#include "world/rules/MineLayer.h"
#include "world/rules/RockFall.h"

#include <vector>

namespace delvix {

/// What a dig-out set in motion beyond the grid itself.
struct DigOutcome {
    /// Rocks appended to the pending list.
    int rocksQueued = 0;
    /// Structures (ladders, signs, supports, teleports) that slid down.
    int structuresMoved = 0;
    /// An announced rock was queued: the caller sounds the alarm, shows "Watch out for rock
    /// above you!" and starts the rock and shake timers.
    bool rockAlarm = false;
};

/// The dig-out write: acts only when `gid` is 0 and `layer` is "game", and is then
/// digOutTile. Any other combination changes nothing.
DigOutcome setGid(MineGrid& grid, std::vector<RockFall>& rockFalls, int x, int y, int gid, MineLayer layer,
                  bool announce);

/// Empties (x, y) of "game" and re-shapes its column: the tile takes the tunnel id that its
/// neighbours call for (0, 11, 12 or 13), open neighbours above and below are re-shaped, a
/// sliding structure above drops to the lowest tile it settles through (its old place is dug
/// out in turn, announced), and a rock above is appended to `rockFalls` with 3 s to go.
/// `announce` only decides DigOutcome::rockAlarm. Cells outside the grid read as -1, which is
/// in no tile class, and are never written.
DigOutcome digOutTile(MineGrid& grid, std::vector<RockFall>& rockFalls, int x, int y, bool announce);

} // namespace delvix
