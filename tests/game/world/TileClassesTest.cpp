// Every tile id against every class, and the layer vocabulary.
#include "world/rules/MineLayer.h"
#include "world/rules/TileClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using namespace delvix;

namespace {

// Compares the tile class functions with hand-written lists of ids, so moving an id into or out of
// a class has to be done in both places. A ClassCase pairs a function with the ids it should
// accept, and one loop runs the pairs over a span wider than the listed ids. Further tests check
// how the classes relate to each other and that layer names convert both ways.
struct ClassCase {
    const char* name;
    std::function<bool(int)> test;
    std::set<int> members;
};

// Both ends are included, and `more` adds ids outside the run: range(41, 58, range(61, 64)) holds
// 41 to 58 and 61 to 64 but not 59 or 60.
std::set<int> range(int first, int last, std::set<int> more = {})
{
    for (int id = first; id <= last; ++id) {
        more.insert(id);
    }
    return more;
}

} // namespace

TEST(TileClasses, EveryIdIsInExactlyTheClassesThatListIt)
{
    const ClassCase cases[] = {
        {"passable", isGidWalkable, {0, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 39}},
        {"holding", isGidHoldingPlayer, {8, 9, 14, 15, 16, 17, 18, 19, 23}},
        {"floor-locked", isGidFloorLocked, {8, 14, 24, 28, 32}},
        {"collectable", isColectable, range(41, 58, range(61, 64))},
        {"open ceiling", isOpenCeiling, {0, 11, 12, 13}},
        {"open floor", isOpenFloor, range(11, 20, {0, 9, 23})},
        {"rock fall-through", isRockFallThrough, {0, 8, 11, 12, 13, 15, 16, 17, 18, 19, 23, 39}},
        {"slides", slidesWhenUndermined, range(15, 20, {9, 23})},
        {"settles through", settlesThrough, {0, 8, 11, 12, 13, 39}},
        {"earth", isEarth, {2, 3, 4}},
        {"sign", isSign, range(15, 19)},
        {"gem quarter", isGemQuarter, range(61, 64)},
    };
    for (const ClassCase& c : cases) {
        // Starts below 0 and runs far past the listed ids, so negative and unknown ids must be
        // refused by each class.
        for (int id = -2; id <= 300; ++id) {
            EXPECT_EQ(c.test(id), c.members.contains(id)) << c.name << " of id " << id;
        }
    }
}

TEST(TileClasses, WhatHoldsTheMinerOrLetsARockThroughIsPassable)
{
    for (int id = -1; id <= tile::kMaxId; ++id) {
        // These four classes must stay inside the passable one. Id 39, for example, lets rocks and
        // structures through, so it has to be passable too; adding an id to one of them alone
        // fails here.
        if (isGidHoldingPlayer(id) || isRockFallThrough(id) || settlesThrough(id) || slidesWhenUndermined(id)) {
            EXPECT_TRUE(isGidWalkable(id)) << id;
        }
        if (isColectable(id) || isEarth(id) || id == tile::kRock) {
            EXPECT_FALSE(isGidWalkable(id)) << id;
        }
    }
}

TEST(TileClasses, LaddersWalkwaysAndSupportsStopARock)
{
    EXPECT_FALSE(isRockFallThrough(tile::kLadder));
    EXPECT_FALSE(isRockFallThrough(tile::kWalkway));
    EXPECT_FALSE(isRockFallThrough(tile::kSupport));
    // kNone is what the grid returns outside its edges, so refusing it keeps a rock from falling
    // on past the bottom row.
    EXPECT_FALSE(isRockFallThrough(tile::kNone));
}

TEST(MineLayer, NamesMapToLayersAndBack)
{
    for (int i = 0; i < kMineLayerCount; ++i) {
        // The cast relies on the layers being numbered from 0 without gaps.
        const auto layer = static_cast<MineLayer>(i);
        EXPECT_EQ(mineLayerFromName(mineLayerName(layer)), layer);
    }
    EXPECT_EQ(mineLayerFromName("background"), MineLayer::Background);
    // Lookup is case-sensitive: layer names are lower case.
    EXPECT_FALSE(mineLayerFromName("Game").has_value());
    EXPECT_FALSE(mineLayerFromName("").has_value());
}
