// Digging a tile out: tunnel shapes, sliding structures, queued rocks, and the mine's edges.
#include "world/rules/TileReshaper.h"

#include <gtest/gtest.h>

#include <vector>

using namespace delvix;

namespace {

// Digs single tiles out of small grids and compares whole columns before and after. digOutTile
// opens the tile, reshapes it together with the tiles directly above and below, and then deals
// with what has lost its support: structures slide down at once, while rocks are only added to a
// list with a timer. A structure that slides leaves a hole which is dug out in turn, so one dig
// can run up a stack. The outcome reports how many structures moved and rocks were queued, and
// whether to raise the alarm. setGid is the entry that turns writing an empty tile into such a
// dig.
constexpr int E = 2;  // earth
constexpr int R = 1;  // rock
constexpr int L = 9;  // ladder

// A mine three columns wide whose middle column is `column`, top row first; the outer columns
// are earth, so only the middle one shows what a dig does.
MineGrid gridWithColumn(const std::vector<int>& column)
{
    // Three columns make column 1 the only inner one. The border columns follow different rules,
    // as the test of the left border shows.
    MineGrid grid(3, static_cast<int>(column.size()), E);
    for (std::size_t y = 0; y < column.size(); ++y) {
        grid.setGID(column[y], 1, static_cast<int>(y), MineLayer::Game);
    }
    return grid;
}

std::vector<int> columnOf(const MineGrid& grid, int x)
{
    std::vector<int> c;
    for (int y = 0; y < grid.height(); ++y) {
        c.push_back(grid.getGID(x, y, MineLayer::Game));
    }
    return c;
}

// One dig in column 1: the column before, the dug row, and the column expected after, both listed
// from the top row down.
struct DigCase {
    const char* what;
    std::vector<int> before;
    int row;
    std::vector<int> after;
};

} // namespace

TEST(TileReshaper, TheDugTileAndItsOpenNeighboursTakeTheirTunnelShapes)
{
    // The shape tells which ends of a tile are open: 13 is closed above and below, 12 open below
    // only, 11 open above only, 0 open both ways. Digging row 4 in {E, E, E, 0, E, E, E} turns row
    // 3 into 12, as earth lies above it and the hole below, and row 4 into 11. Tiles further away
    // keep their shape even when it no longer fits, like the 13 that stays above an open tile.
    const DigCase cases[] = {
        {"solid above and below", {E, E, E, E, E, E}, 3, {E, E, E, 13, E, E}},
        {"under an empty shaft over earth", {E, E, E, 0, E, E, E}, 4, {E, E, E, 12, 11, E, E}},
        {"under an empty shaft over an open tile", {E, E, 0, 0, E, E, E}, 4, {E, E, 0, 0, 11, E, E}},
        {"under a closed tunnel, which counts as an open floor", {E, E, 13, 0, E, E, E}, 4,
         {E, E, 13, 0, 11, E, E}},
        {"under a tunnel", {E, E, 13, E, E, E}, 3, {E, E, 12, 11, E, E}},
        {"above a tunnel over earth", {E, E, E, 13, E, E, E}, 2, {E, E, 12, 11, E, E, E}},
        {"above a tunnel over an open tile", {E, E, E, 13, 0, E, E}, 2, {E, E, 12, 0, 0, E, E}},
        {"between open tiles", {E, 0, 0, E, 0, 0, E}, 3, {E, 0, 0, 0, 0, 0, E}},
        {"in row 1, whose upper neighbour is never read", {0, E, E, E}, 1, {0, 13, E, E}},
        {"in row 2, where the tile above becomes 12 without looking further up", {0, 0, E, E, E}, 2,
         {0, 12, 11, E, E}},
        {"in the top row", {0, 0, E, E}, 0, {12, 11, E, E}},
        {"next to the bottom row, which is never read", {E, E, E, E, 0}, 3, {E, E, E, 13, 0}},
        {"two above the bottom, where the tile below becomes 11 without looking further down",
         {E, E, E, E, 0, 0}, 3, {E, E, E, 12, 11, 0}},
    };
    for (const DigCase& c : cases) {
        MineGrid grid = gridWithColumn(c.before);
        std::vector<RockFall> rocks;
        const DigOutcome outcome = digOutTile(grid, rocks, 1, c.row, true);
        EXPECT_EQ(columnOf(grid, 1), c.after) << c.what;
        // The tiles to the left and right must not change: shapes depend on the vertical
        // neighbours only.
        EXPECT_EQ(columnOf(grid, 0), std::vector<int>(c.before.size(), E)) << c.what;
        EXPECT_EQ(columnOf(grid, 2), std::vector<int>(c.before.size(), E)) << c.what;
        EXPECT_TRUE(rocks.empty()) << c.what;
        EXPECT_EQ(outcome.rocksQueued, 0) << c.what;
    }
}

TEST(TileReshaper, ALadderSlidesToTheLowestOpenTileAndItsOldPlaceIsDugOut)
{
    MineGrid grid = gridWithColumn({E, E, E, L, E, 0, 0, E});
    std::vector<RockFall> rocks;
    const DigOutcome outcome = digOutTile(grid, rocks, 1, 4, false);
    // The ladder leaves row 3, passes rows 4 and 5 and stops in row 6 above the earth. Row 3
    // becomes 12, since it has earth above and the open shaft below.
    EXPECT_EQ(columnOf(grid, 1), (std::vector<int>{E, E, E, 12, 0, 0, L, E}));
    EXPECT_EQ(outcome.structuresMoved, 1);
    EXPECT_TRUE(rocks.empty());
}

TEST(TileReshaper, EverySlidingStructureSettlesThroughTunnelsAndOpenMapTiles)
{
    for (int structure : {9, 15, 16, 17, 18, 19, 20, 23}) {
        // The ids below the hole are a mix that a structure can settle through, ended by one that
        // it cannot. The structure replaces the 12 in row 6, the last tile it could enter.
        MineGrid grid = gridWithColumn({E, E, structure, E, 8, 39, 12, 14, E});
        std::vector<RockFall> rocks;
        digOutTile(grid, rocks, 1, 3, true);
        // 8, 39 and 12 are passed; the walkway (14) stops it.
        EXPECT_EQ(grid.getGID(1, 6, MineLayer::Game), structure) << structure;
        EXPECT_EQ(grid.getGID(1, 7, MineLayer::Game), 14) << structure;
        // The structure must be moved and not copied, so its old cell has to hold something else.
        EXPECT_NE(grid.getGID(1, 2, MineLayer::Game), structure) << structure;
    }
}

TEST(TileReshaper, AStructureLandsInTheHoleItselfWhenNothingBelowLetsItThrough)
{
    MineGrid grid = gridWithColumn({E, E, 20, E, E, E});
    std::vector<RockFall> rocks;
    digOutTile(grid, rocks, 1, 3, true);
    // With earth right below the hole the slide is one row long, from row 2 to row 3, and the old
    // place opens as 12.
    EXPECT_EQ(columnOf(grid, 1), (std::vector<int>{E, E, 12, 20, E, E}));
}

TEST(TileReshaper, AStructureOverAShaftToTheBottomLandsOnTheLastRow)
{
    // No tile stops the ladder here; the end of the grid has to.
    MineGrid grid = gridWithColumn({E, E, L, E, 0, 0});
    std::vector<RockFall> rocks;
    digOutTile(grid, rocks, 1, 3, true);
    EXPECT_EQ(grid.getGID(1, 5, MineLayer::Game), L);
}

TEST(TileReshaper, DiggingUnderARockQueuesItAndOnlyAnAnnouncedDigRaisesTheAlarm)
{
    for (bool announce : {false, true}) {
        MineGrid grid = gridWithColumn({E, E, R, E, E, E});
        // Starts with a record from elsewhere, to show that a dig appends to the list. rocksQueued
        // counts the rocks of this dig only, so it is 1 although the list holds two.
        std::vector<RockFall> rocks{{7, 7, 1.0F}};
        const DigOutcome outcome = digOutTile(grid, rocks, 1, 3, announce);
        ASSERT_EQ(rocks.size(), 2U);
        EXPECT_EQ(rocks[0], (RockFall{7, 7, 1.0F})) << "earlier records stay first";
        // The record holds the rock's column and row and the time left before it falls.
        EXPECT_EQ(rocks[1], (RockFall{1, 2, 3.0F}));
        EXPECT_EQ(outcome.rocksQueued, 1);
        EXPECT_EQ(outcome.rockAlarm, announce);
        EXPECT_EQ(grid.getGID(1, 2, MineLayer::Game), R) << "the rock waits for its timer";
    }
}

TEST(TileReshaper, ARockOverASlidingStructureIsAnnouncedEvenWhenTheDigWasSilent)
{
    MineGrid grid = gridWithColumn({E, R, L, E, E, E});
    std::vector<RockFall> rocks;
    const DigOutcome outcome = digOutTile(grid, rocks, 1, 3, false);
    // The ladder slides from row 2 to row 3, and digging out its old place takes the support from
    // the rock in row 1. That second dig announces by itself, so the alarm is raised although the
    // caller passed false.
    EXPECT_EQ(columnOf(grid, 1), (std::vector<int>{E, R, 12, L, E, E}));
    ASSERT_EQ(rocks.size(), 1U);
    EXPECT_EQ(rocks[0], (RockFall{1, 1, 3.0F}));
    EXPECT_TRUE(outcome.rockAlarm);
}

TEST(TileReshaper, StackedStructuresSlideOneAfterAnother)
{
    MineGrid grid = gridWithColumn({E, E, 19, L, E, 0, E});
    std::vector<RockFall> rocks;
    const DigOutcome outcome = digOutTile(grid, rocks, 1, 4, true);
    EXPECT_EQ(outcome.structuresMoved, 2);
    // The ladder drops from row 3 to row 5, which undermines the 19 in row 2. The 19 then falls to
    // row 4, where the ladder stops it, as structures do not settle through ladders. The order of
    // the stack is kept.
    EXPECT_EQ(columnOf(grid, 1), (std::vector<int>{E, E, 12, 0, 19, L, E}));
}

TEST(TileReshaper, TheLeftBorderColumnIsShapedButNeverUndermines)
{
    MineGrid grid(3, 6, E);
    grid.setGID(R, 0, 2, MineLayer::Game);
    grid.setGID(0, 0, 4, MineLayer::Game);
    std::vector<RockFall> rocks;
    const DigOutcome outcome = digOutTile(grid, rocks, 0, 3, true);
    // The rock above is not queued and the open tile below is ignored: row 3 becomes 13, where
    // digging above an open tile in an inner column gives 12.
    EXPECT_EQ(columnOf(grid, 0), (std::vector<int>{E, E, R, 13, 0, E}));
    EXPECT_TRUE(rocks.empty());
    EXPECT_EQ(outcome.rocksQueued, 0);
}

TEST(TileReshaper, DigsOutsideTheMineChangeNothing)
{
    // Several of these lie right next to a valid cell. (1, 6) is just below the ladder in row 5
    // and must not undermine it, and (1, -1) must not reshape row 0.
    const int outside[][2] = {{-1, 2}, {3, 2}, {1, -1}, {1, -2}, {1, 6}, {1, 7}, {100, 100}};
    for (const auto& p : outside) {
        MineGrid grid = gridWithColumn({E, R, 0, 0, 0, L});
        const MineGrid before = grid;
        std::vector<RockFall> rocks;
        digOutTile(grid, rocks, p[0], p[1], true);
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(columnOf(grid, x), columnOf(before, x)) << p[0] << "," << p[1];
        }
        EXPECT_TRUE(rocks.empty());
    }
}

TEST(TileReshaper, SetGidDigsOnlyForEmptyOnTheGameLayer)
{
    MineGrid grid = gridWithColumn({E, E, R, E, E});
    std::vector<RockFall> rocks;
    // An id other than 0 is not written at all, so row 3 still holds earth afterwards.
    EXPECT_EQ(setGid(grid, rocks, 1, 3, 5, MineLayer::Game, true).rocksQueued, 0);
    EXPECT_EQ(setGid(grid, rocks, 1, 3, 0, MineLayer::Front, true).rocksQueued, 0);
    EXPECT_EQ(columnOf(grid, 1), (std::vector<int>{E, E, R, E, E}));
    // An empty tile for another layer is dropped as well: the cell keeps the earth that the grid
    // was filled with.
    EXPECT_EQ(grid.getGID(1, 3, MineLayer::Front), E);
    EXPECT_TRUE(setGid(grid, rocks, 1, 3, 0, MineLayer::Game, true).rockAlarm);
    EXPECT_EQ(grid.getGID(1, 3, MineLayer::Game), 13);
}
