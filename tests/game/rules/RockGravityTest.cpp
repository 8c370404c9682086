// Pending rocks: the wait, the drop through fall-through tiles, what catches a rock, chain
// falls, the backwards visit and the miner under the landing tile.
#include "world/rules/RockGravity.h"

#include "world/rules/MineShake.h"

#include <gtest/gtest.h>

#include <vector>

using namespace delvix;

namespace {

constexpr int E = 2;  // earth
constexpr int R = 1;  // rock
// Every rock in these tests sits in column 1, so a miner in column 0 can never stand on a landing
// tile and minerHit stays false.
constexpr TileCoord kFarAway{0, 0};

// Three columns of earth whose middle column is `column`, top row first.
MineGrid gridWithColumn(const std::vector<int>& column)
{
    MineGrid grid(3, static_cast<int>(column.size()), E);
    for (std::size_t y = 0; y < column.size(); ++y) {
        grid.setGID(column[y], 1, static_cast<int>(y), MineLayer::Game);
    }
    return grid;
}

std::vector<int> columnOf(const MineGrid& grid)
{
    std::vector<int> c;
    for (int y = 0; y < grid.height(); ++y) {
        c.push_back(grid.getGID(1, y, MineLayer::Game));
    }
    return c;
}

} // namespace

TEST(RockGravity, AnEmptyListMakesTheTickIdle)
{
    MineGrid grid = gridWithColumn({E, E, E});
    std::vector<RockFall> rocks;
    EXPECT_TRUE(updateRockGravity(grid, rocks, 0.1F, kFarAway).idle);
    // The tile at (1, 1) is earth, so it is the presence of a record, not of a rock tile, that
    // ends the idle state.
    rocks.push_back({1, 1, 3.0F});
    EXPECT_FALSE(updateRockGravity(grid, rocks, 0.1F, kFarAway).idle);
}

TEST(RockGravity, ARockWaitsItsTimeThenLandsAboveTheFirstSolidTileBelowAShaft)
{
    MineGrid grid = gridWithColumn({E, E, R, 0, 0, 0, 0, 0, E});
    std::vector<RockFall> rocks{{1, 2, 3.0F}};

    // Of the 3.0 seconds, 2.95 pass here and 0.05 remain; the next tick of 0.1 takes the wait past
    // zero and the rock drops.
    RockGravityTick tick = updateRockGravity(grid, rocks, 2.95F, kFarAway);
    EXPECT_EQ(tick.rocksDropped, 0);
    ASSERT_EQ(rocks.size(), 1U);
    EXPECT_NEAR(rocks[0].timeLeft, 0.05F, 1e-6F);

    tick = updateRockGravity(grid, rocks, 0.1F, kFarAway);
    EXPECT_EQ(tick.rocksDropped, 1);
    EXPECT_FALSE(tick.minerHit);
    EXPECT_TRUE(rocks.empty());
    // The old place is a tunnel open below; the rock rests on the fifth tile of the shaft.
    EXPECT_EQ(columnOf(grid), (std::vector<int>{E, E, 12, 0, 0, 0, 0, R, E}));
}

TEST(RockGravity, SignsTeleportsAndTunnelsLetARockThroughWhileLaddersWalkwaysAndSupportsHoldIt)
{
    // `below` goes into row 3, between the rock in row 2 and an empty row 4, with earth in row 5.
    // A rock that passes it must come to rest in row 4.
    const struct {
        int below;
        bool falls;
    } cases[] = {{0, true}, {8, true}, {11, true}, {12, true}, {13, true}, {15, true}, {17, true},
                 {19, true}, {23, true}, {39, true}, {9, false}, {14, false}, {20, false}, {E, false}};
    for (const auto& c : cases) {
        MineGrid grid = gridWithColumn({E, E, R, c.below, 0, E});
        std::vector<RockFall> rocks{{1, 2, 3.0F}};
        const RockGravityTick first = updateRockGravity(grid, rocks, 0.1F, kFarAway);
        if (c.falls) {
            EXPECT_EQ(rocks.size(), 1U) << "below " << c.below;
            updateRockGravity(grid, rocks, 3.0F, kFarAway);
            EXPECT_EQ(grid.getGID(1, 4, MineLayer::Game), R) << "below " << c.below;
            EXPECT_NE(grid.getGID(1, 2, MineLayer::Game), R) << "below " << c.below;
        } else {
            // About 2.9 seconds of the wait are still left here, so the support below is checked
            // on a tick before the time runs out, and a held rock loses its record at once.
            EXPECT_EQ(first.rocksHeld, 1) << "below " << c.below;
            EXPECT_TRUE(rocks.empty()) << "below " << c.below;
            EXPECT_EQ(grid.getGID(1, 2, MineLayer::Game), R) << "below " << c.below;
        }
    }
}

TEST(RockGravity, ARockWhoseTimeRunsOutWithNothingToFallIntoStays)
{
    MineGrid grid = gridWithColumn({E, E, R, 14, E});
    std::vector<RockFall> rocks{{1, 2, 0.05F}};
    const RockGravityTick tick = updateRockGravity(grid, rocks, 0.1F, kFarAway);
    EXPECT_EQ(tick.rocksDropped, 0);
    EXPECT_EQ(tick.rocksHeld, 1);
    EXPECT_TRUE(rocks.empty());
    EXPECT_EQ(grid.getGID(1, 2, MineLayer::Game), R);
}

TEST(RockGravity, OnlyTheMinerOnTheLandingTileIsHit)
{
    // The shaft covers rows 3 to 5, so the rock lands in row 5. Row 4 is only passed through, row
    // 6 is the floor and row 2 the starting place; a miner there is not hit.
    const struct {
        int minerRow;
        bool hit;
    } cases[] = {{5, true}, {4, false}, {6, false}, {2, false}};
    for (const auto& c : cases) {
        MineGrid grid = gridWithColumn({E, E, R, 0, 0, 0, E});
        std::vector<RockFall> rocks{{1, 2, 0.05F}};
        EXPECT_EQ(updateRockGravity(grid, rocks, 0.1F, TileCoord{1, c.minerRow}).minerHit, c.hit)
            << "miner in row " << c.minerRow;
    }
    MineGrid grid = gridWithColumn({E, E, R, 0, 0, 0, E});
    std::vector<RockFall> rocks{{1, 2, 0.05F}};
    EXPECT_FALSE(updateRockGravity(grid, rocks, 0.1F, TileCoord{0, 5}).minerHit) << "the next column";
}

TEST(RockGravity, ARockAboveADroppedRockIsQueuedForTheNextTickWithTheAlarm)
{
    MineGrid grid = gridWithColumn({E, R, R, 0, E});
    std::vector<RockFall> rocks{{1, 2, 0.05F}};

    RockGravityTick tick = updateRockGravity(grid, rocks, 0.1F, kFarAway);
    EXPECT_EQ(tick.rocksDropped, 1);
    EXPECT_EQ(tick.rockAlarms, 1);
    ASSERT_EQ(rocks.size(), 1U);
    EXPECT_EQ(rocks[0], (RockFall{1, 1, 3.0F}));  // appended during the visit, not yet advanced
    // The old place becomes 13 here, where the long shaft left 12, with the rock now lying
    // directly beneath it.
    EXPECT_EQ(columnOf(grid), (std::vector<int>{E, R, 13, R, E}));

    // The queued rock has its full 3.0 seconds, which 3.05 uses up. It falls into the 13 left by
    // the first rock and replaces it; with earth above, no further alarm follows.
    tick = updateRockGravity(grid, rocks, 3.05F, kFarAway);
    EXPECT_EQ(tick.rocksDropped, 1);
    EXPECT_EQ(tick.rockAlarms, 0);
    EXPECT_TRUE(rocks.empty());
    EXPECT_EQ(columnOf(grid), (std::vector<int>{E, 13, R, R, E}));
}

TEST(RockGravity, RecordsAreVisitedFromTheLastSoALowerRockQueuedLaterFallsFirst)
{
    MineGrid grid = gridWithColumn({E, E, R, 0, 0, R, 0, 0, E});
    std::vector<RockFall> rocks{{1, 2, 0.05F}, {1, 5, 0.05F}};
    const RockGravityTick tick = updateRockGravity(grid, rocks, 0.1F, kFarAway);
    EXPECT_EQ(tick.rocksDropped, 2);
    EXPECT_TRUE(rocks.empty());
    // The lower rock went first, so the upper one fell past its old place onto it.
    EXPECT_EQ(grid.getGID(1, 6, MineLayer::Game), R);
    EXPECT_EQ(grid.getGID(1, 7, MineLayer::Game), R);
    // Row 4 is where the upper rock would have stopped had it been visited first, with the lower
    // one still in row 5.
    EXPECT_NE(grid.getGID(1, 4, MineLayer::Game), R);
}

TEST(MineShake, TheOffsetAlternatesSidesByThousandthsOfTheDraw)
{
    // The size is the last digit of the draw in thousandths, and a positive previous offset turns
    // the sign: 13 after 0.007 gives -0.003, then 9 after -0.003 gives 0.009. A draw of 10 gives
    // zero.
    EXPECT_FLOAT_EQ(nextShakeOffset(0.0F, 7), 0.007F);
    EXPECT_FLOAT_EQ(nextShakeOffset(0.007F, 13), -0.003F);
    EXPECT_FLOAT_EQ(nextShakeOffset(-0.003F, 9), 0.009F);
    EXPECT_FLOAT_EQ(nextShakeOffset(0.002F, 10), 0.0F);
}
