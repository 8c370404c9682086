// The collect decision of a dug tile: earth, map pieces, ores, discoveries, the backpack and
// the final gem.
#include "world/rules/TileCollect.h"

#include "world/rules/TileIds.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace delvix;

namespace {

// Holds what carries over from one dig to the next: the flags, indexed by tile id, and the
// backpack. collectTile changes both, so a test that needs untouched state makes a new Stash.
struct Stash {
    std::array<std::int32_t, 300> discovered{};
    std::vector<std::int32_t> backpack;

    CollectOutcome dig(int gid, int capacity = 10) { return collectTile(gid, discovered, backpack, capacity); }
};

} // namespace

TEST(TileCollect, TilesOutsideTheOreTableCountAsEarthAndCollectNothing)
{
    // -1 and 400 also lie outside the 300 discovery flags, so they must be turned down before an
    // id is used as an index.
    for (int gid : {0, 1, 2, 3, 4, 13, 39, 59, 60, 65, -1, 400}) {
        Stash s;
        const CollectOutcome out = s.dig(gid);
        EXPECT_EQ(out.kind, CollectKind::Earth) << gid;
        EXPECT_FALSE(out.stored || out.firstDiscovery || out.backpackFull || out.finalGemFound) << gid;
        EXPECT_TRUE(s.backpack.empty()) << gid;
    }
}

TEST(TileCollect, AMapPieceRevealsButIsNeitherStoredNorDiscovered)
{
    Stash s;
    const CollectOutcome out = s.dig(tile::kMapPiece);
    EXPECT_EQ(out.kind, CollectKind::MapPiece);
    EXPECT_FALSE(out.stored || out.firstDiscovery);
    EXPECT_TRUE(s.backpack.empty());
    EXPECT_EQ(s.discovered[tile::kMapPiece], 0);
}

TEST(TileCollect, TheFirstPieceOfAKindIsAnnouncedWithItsWorthOnlyOnce)
{
    Stash s;
    const CollectOutcome first = s.dig(tile::kRuby);
    EXPECT_EQ(first.kind, CollectKind::Ore);
    EXPECT_TRUE(first.firstDiscovery);
    EXPECT_TRUE(first.announceWorth);
    EXPECT_EQ(first.worth, 40);
    EXPECT_EQ(s.discovered[tile::kRuby], 1);

    const CollectOutcome second = s.dig(tile::kRuby);
    EXPECT_FALSE(second.firstDiscovery);
    EXPECT_FALSE(second.announceWorth);
    EXPECT_TRUE(second.stored);

    EXPECT_TRUE(s.dig(tile::kCoal).firstDiscovery);  // another kind is new again
    // The list keeps dig order and repeats, so the second ruby takes a place of its own.
    EXPECT_EQ(s.backpack, (std::vector<std::int32_t>{tile::kRuby, tile::kRuby, tile::kCoal}));
}

TEST(TileCollect, TheTenthPieceFillsTheBackpackAndTheEleventhIsLost)
{
    Stash s;
    for (int i = 0; i < 9; ++i) {
        const CollectOutcome out = s.dig(tile::kIron);
        EXPECT_TRUE(out.stored);
        EXPECT_FALSE(out.backpackFull) << "piece " << i + 1;
    }
    const CollectOutcome tenth = s.dig(tile::kGold);
    EXPECT_TRUE(tenth.stored);
    // backpackFull describes the state after the piece is stored: nine irons leave one place, the
    // gold takes it, and both flags are true.
    EXPECT_TRUE(tenth.backpackFull);

    const CollectOutcome eleventh = s.dig(tile::kSilver);
    EXPECT_FALSE(eleventh.stored);
    // `stored` tells a lost piece from the one that filled the backpack; backpackFull is true for
    // both.
    EXPECT_TRUE(eleventh.backpackFull);
    EXPECT_TRUE(eleventh.firstDiscovery);  // a lost piece is still discovered
    ASSERT_EQ(s.backpack.size(), 10U);
    EXPECT_EQ(s.backpack.back(), tile::kGold);
}

TEST(TileCollect, OnlyTheFirstQuarterOfTheFinalGemCompletesTheMission)
{
    for (int first = tile::kGemTopLeft; first <= tile::kGemBottomRight; ++first) {
        Stash s;
        EXPECT_TRUE(s.dig(first).finalGemFound) << first;
        // The inner loop digs the first quarter again as well as the others, so neither a repeat
        // nor a new quarter may complete the mission twice.
        for (int q = tile::kGemTopLeft; q <= tile::kGemBottomRight; ++q) {
            const CollectOutcome out = s.dig(q);
            EXPECT_FALSE(out.finalGemFound) << first << " then " << q;
            EXPECT_EQ(out.kind, CollectKind::Ore);
        }
    }
}

TEST(TileCollect, DiscoveryFlagsTooShortForTheIdDiscoverNothingButStillStore)
{
    // collectTile is called directly because a Stash has room for 300 flags. Ten flags do not
    // reach the ruby's id, so there is no place to record a discovery.
    std::array<std::int32_t, 10> flags{};
    std::vector<std::int32_t> backpack;
    const CollectOutcome out = collectTile(tile::kRuby, flags, backpack, 10);
    EXPECT_FALSE(out.firstDiscovery);
    EXPECT_TRUE(out.stored);
}
