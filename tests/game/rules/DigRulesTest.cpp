// Backpack room, dig time, crack stages and the refusal rules of a push.
#include "world/rules/DigRules.h"
#include "world/rules/Stamina.h"

#include <gtest/gtest.h>

using namespace delvix;

TEST(DigRules, BackpackCapacityFollowsTheCartLevelAndFallsBackToTen)
{
    // Levels 1 to 11 have a capacity of their own. Those below and above get 10, the same as level
    // 1.
    const struct {
        int level;
        int capacity;
    } cases[] = {{-3, 10}, {0, 10}, {1, 10}, {2, 15}, {5, 30}, {9, 50}, {10, 60}, {11, 70}, {12, 10}, {99, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(getBackpackCapacity(c.level), c.capacity) << "cart level " << c.level;
    }
}

TEST(DigRules, DigTimeShrinksWithThePickaxeGrowsWithDepthAndStaysWithinItsClamp)
{
    // The pickaxe sets a base time, which grows by a thousandth for each percent of depth. Level 2
    // at row 150 of 300 is 50 % down: 1.35 * 1.05 = 1.4175 s. The result is then held to at most
    // 1.5 s.
    const struct {
        int pickaxe;
        int row;
        // The row is divided by this to get the depth, so 0 needs a case of its own.
        int rows;
        float seconds;
    } cases[] = {
        {1, 0, 300, 1.5F},             // level 1 at the top
        {1, 299, 300, 1.5F},           // would be 1.5 x 1.0997, clamped
        {0, 0, 300, 1.5F},             // unknown levels dig like level 1
        {2, 0, 300, 1.35F},
        {2, 150, 300, 1.35F * 1.05F},  // half way down: 50 % depth, 5 % slower
        {6, 30, 300, 0.75F * 1.01F},
        {11, 0, 300, 0.375F},
        {11, 299, 300, 0.375F * (1.0F + (299.0F / 3.0F) / 1000.0F)},
        {12, 0, 300, 1.5F},
        {5, 10, 0, 0.9F},              // a mine without rows counts as the top
    };
    for (const auto& c : cases) {
        // The tolerance allows for float rounding, as the expected values are worked out in a
        // different order.
        EXPECT_NEAR(getDigTime(c.pickaxe, c.row, c.rows), c.seconds, 1e-5F)
            << "pickaxe " << c.pickaxe << " row " << c.row << " of " << c.rows;
    }
}

TEST(DigRules, NoPickaxeAndDepthDigFasterThanThreeTenthsOfASecond)
{
    // Includes levels on both sides of the known 1 to 11, and samples the depth at each thirteenth
    // row.
    for (int level = -1; level <= 13; ++level) {
        for (int row = 0; row < 300; row += 13) {
            const float t = getDigTime(level, row, 300);
            EXPECT_GE(t, kMinDigSeconds);
            EXPECT_LE(t, kMaxDigSeconds);
        }
    }
}

TEST(DigRules, CrackStagesAppearAtEachQuarterOfTheDig)
{
    // The input is the time left, not the time spent. Of 1.5 s, a quarter is done at 1.125 s left,
    // half at 0.75 and three quarters at 0.375, and each stage begins exactly on its border.
    const struct {
        float left;
        int stage;
    } cases[] = {{1.5F, 0}, {1.2F, 0}, {1.125F, 5}, {0.9F, 5}, {0.75F, 6}, {0.5F, 6}, {0.375F, 7}, {0.01F, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(crackStageFor(1.5F, c.left), c.stage) << c.left << " s left of 1.5 s";
    }
}

TEST(DigRules, AResumedTileKeepsTheQuartersItsCrackShows)
{
    // The bonus is the share of the dig that the crack stands for, in seconds: half of 1.2 s gives
    // 0.6 s.
    EXPECT_FLOAT_EQ(crackBonus(tile::kNoCrack, 1.2F), 0.0F);
    EXPECT_FLOAT_EQ(crackBonus(tile::kCrackQuarter, 1.2F), 0.3F);
    EXPECT_FLOAT_EQ(crackBonus(tile::kCrackHalf, 1.2F), 0.6F);
    EXPECT_FLOAT_EQ(crackBonus(tile::kCrackThreeQuarters, 1.2F), 0.9F);
    EXPECT_FLOAT_EQ(crackBonus(8, 1.2F), 0.0F);  // a surface decoration in "front" is no crack
}

TEST(DigRules, APushStartsADigOnlyIntoSolidUndergroundFromFirmGroundAfterTheCooldown)
{
    constexpr int U = tile::kUnderground;
    // Apart from the tile off the mine, each refused row breaks a single condition while the
    // others hold, so the result shows which check refused it.
    const struct {
        const char* what;
        // The tile the miner stands on, followed by the one he pushes against.
        int here;
        int target;
        int background;
        // Seconds left until the next stroke. Zero and below allow a dig, so 0.01 still refuses
        // and -0.3 does not.
        float cooldown;
        DigRefusal result;
    } cases[] = {
        {"earth", 0, 2, U, 0.0F, DigRefusal::Allowed},
        {"an ore after a stroke", 13, 46, U, -0.3F, DigRefusal::Allowed},
        {"rock, even when everything else allows", 0, 1, U, -1.0F, DigRefusal::TargetIsRock},
        {"while cooling down", 0, 2, U, 0.01F, DigRefusal::CoolingDown},
        {"standing on the holding map tile", 8, 2, U, 0.0F, DigRefusal::StandingOnHoldingMapTile},
        {"standing on a ladder", 9, 2, U, 0.0F, DigRefusal::Allowed},
        {"above ground", 0, 2, 0, 0.0F, DigRefusal::NotUnderground},
        {"off the mine", 0, tile::kNone, tile::kNone, 0.0F, DigRefusal::NotUnderground},
        {"a dug tunnel", 0, 13, U, 0.0F, DigRefusal::TargetIsPassable},
        {"an empty tile", 0, 0, U, 0.0F, DigRefusal::TargetIsPassable},
        {"a ladder", 0, 9, U, 0.0F, DigRefusal::TargetIsPassable},
        {"a support", 0, 20, U, 0.0F, DigRefusal::TargetIsPassable},
        {"a floor-locked map tile, which is solid", 0, 24, U, 0.0F, DigRefusal::Allowed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(digRefusal(c.here, c.target, c.background, c.cooldown), c.result) << c.what;
    }
}

TEST(Stamina, EachStageCostsHalfAPointAndOnlyGoingBelowZeroEndsTheGame)
{
    // Half a point is taken and the result is held at 0. From 0.5 the miner reaches exactly 0 and
    // lives on, while from 0.4 he would be at -0.1, which ends the game.
    const struct {
        float before;
        float after;
        bool over;
    } cases[] = {{100.0F, 99.5F, false}, {1.0F, 0.5F, false}, {0.5F, 0.0F, false}, {0.4F, 0.0F, true}, {0.0F, 0.0F, true}};
    for (const auto& c : cases) {
        // decHealth() changes its argument in place, so it gets a copy of the constant case value.
        float h = c.before;
        EXPECT_EQ(decHealth(h), c.over) << "from " << c.before;
        EXPECT_FLOAT_EQ(h, c.after) << "from " << c.before;
    }
}
