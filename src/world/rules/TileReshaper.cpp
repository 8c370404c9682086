// The re-shaping rules of a dug-out tile.
#include "world/rules/TileReshaper.h"

#include "world/rules/TileClasses.h"

namespace delvix {

namespace {

// Empties one tile of the game layer and mends its column. The hole gets its shape from the tiles
// above and below, open neighbours are then re-shaped to match, and last comes whatever stood on
// the dug tile. A structure slides down and its old place is dug out by recursion, while a rock is
// only queued. One outcome is passed through the recursion, so its counts cover the whole chain.
constexpr MineLayer kGame = MineLayer::Game;
// What an unread neighbour counts as.
constexpr int kAssumedNeighbour = tile::kEarthFirst;

int tunnelIdFor(int above, int below)
{
    const bool openAbove = isOpenCeiling(above);
    const bool openBelow = isOpenFloor(below);
    if (!openAbove && !openBelow) {
        return tile::kTunnelClosed;
    }
    if (!openAbove) {
        return tile::kTunnelOpenBelow;
    }
    if (!openBelow) {
        return tile::kTunnelOpenAbove;
    }
    return tile::kEmpty;
}

void digOut(MineGrid& grid, std::vector<RockFall>& rockFalls, int x, int y, bool announce, DigOutcome& outcome)
{
    const int w = grid.width();
    const int h = grid.height();
    const bool inColumns = x >= 1 && x < w;

    // The emptied tile is written once, with its final shape; no rule below reads it before.
    const int above = inColumns && y > 1 && y < h ? grid.getGID(x, y - 1, kGame) : kAssumedNeighbour;
    // The last row is not read as a neighbour: with h = 10, y = 7 reads row 8, but y = 8 takes the
    // assumed tile.
    const int below = inColumns && y >= 0 && y + 1 < h - 1 ? grid.getGID(x, y + 1, kGame) : kAssumedNeighbour;
    grid.setGID(tunnelIdFor(above, below), x, y, kGame);

    if (isOpenCeiling(above)) {
        // The hole has opened this tile's floor, so it becomes 12, or 0 if the tile two rows up
        // passes the test below.
        int reshaped = tile::kTunnelOpenBelow;
        if (inColumns && y >= 3 && y <= h && isOpenFloor(grid.getGID(x, y - 2, kGame))) {
            reshaped = tile::kEmpty;
        }
        grid.setGID(reshaped, x, y - 1, kGame);
    }

    if (isOpenCeiling(below)) {
        int reshaped = tile::kTunnelOpenAbove;
        if (inColumns && y >= -1 && y + 2 < h - 1 && isOpenFloor(grid.getGID(x, y + 2, kGame))) {
            reshaped = tile::kEmpty;
        }
        grid.setGID(reshaped, x, y + 1, kGame);
    }

    if (x < 1 || x >= w || y <= 1 || y >= h) {
        return;
    }

    // Read afresh, since the re-shaping above may have rewritten this tile.
    const int undermined = grid.getGID(x, y - 1, kGame);
    if (slidesWhenUndermined(undermined)) {
        // A structure in row 4 over a hole in row 5 lands in row 7 if rows 6 and 7 let it through
        // and row 8 does not. A read outside the grid gives -1, which ends the loop.
        int landing = y;
        while (settlesThrough(grid.getGID(x, landing + 1, kGame))) {
            ++landing;
        }
        grid.setGID(undermined, x, landing, kGame);
        ++outcome.structuresMoved;
        // The structure's old place is always dug out announced, whoever dug below it.
        digOut(grid, rockFalls, x, y - 1, true, outcome);
    } else if (undermined == tile::kRock) {
        // The rock stays in the grid here; only its place and delay are recorded.
        rockFalls.push_back(RockFall{x, y - 1, kRockFallDelaySeconds});
        ++outcome.rocksQueued;
        if (announce) {
            outcome.rockAlarm = true;
        }
    }
}

} // namespace

DigOutcome setGid(MineGrid& grid, std::vector<RockFall>& rockFalls, int x, int y, int gid, MineLayer layer,
                  bool announce)
{
    if (gid != tile::kEmpty || layer != MineLayer::Game) {
        return {};
    }
    return digOutTile(grid, rockFalls, x, y, announce);
}

DigOutcome digOutTile(MineGrid& grid, std::vector<RockFall>& rockFalls, int x, int y, bool announce)
{
    DigOutcome outcome;
    digOut(grid, rockFalls, x, y, announce, outcome);
    return outcome;
}

} // namespace delvix
