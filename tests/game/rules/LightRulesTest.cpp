// The lamp table, fog lifting by lamp and by map, and the darkness fade rule.
#include "world/rules/LightRules.h"

#include <gtest/gtest.h>

using namespace delvix;

namespace {

// This value counts as fog because it differs from tile::kRevealed, the one id revealedCells looks
// for.
constexpr int kFog = 1;

// The shipped mine's size, all underground and all fogged.
MineGrid foggedMine()
{
    MineGrid grid(MineGrid::kDefaultWidth, MineGrid::kDefaultHeight, 2);
    grid.fill(MineLayer::Fog, kFog);
    // revealMap lifts fog around an underground tile, so the background must be marked or the mine
    // would stay dark in the lamp and map cases.
    grid.fill(MineLayer::Background, tile::kUnderground);
    return grid;
}

// The smallest rectangle holding every revealed cell, and their number.
struct Revealed {
    // The bounds start inside out so that the first revealed cell replaces all four sides. With
    // nothing revealed they stay that way and count stays 0.
    TileRect bounds{1 << 20, 1 << 20, -1, -1};
    int count = 0;
};

Revealed revealedCells(const MineGrid& grid)
{
    Revealed r;
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            if (grid.getGID(x, y, MineLayer::Fog) == tile::kRevealed) {
                ++r.count;
                r.bounds.x0 = std::min(r.bounds.x0, x);
                r.bounds.y0 = std::min(r.bounds.y0, y);
                r.bounds.x1 = std::max(r.bounds.x1, x);
                r.bounds.y1 = std::max(r.bounds.y1, y);
            }
        }
    }
    return r;
}

} // namespace

TEST(LightRules, EachLampLevelLiftsItsRectangleAroundTheMiner)
{
    // The miner stands at (50, 100), so lamp 2 reaches 4 tiles to each side, 1 up and 2 down.
    // Level 0 gives the rectangle of level 1, and level 9 that of level 5.
    const struct {
        int level;
        TileRect rect;
    } cases[] = {
        {0, {47, 99, 53, 101}}, {1, {47, 99, 53, 101}}, {2, {46, 99, 54, 102}}, {3, {46, 98, 54, 102}},
        {4, {45, 98, 55, 103}}, {5, {45, 97, 55, 103}}, {9, {45, 97, 55, 103}},
    };
    for (const auto& c : cases) {
        MineGrid grid = foggedMine();
        const RevealOutcome out = revealMap(grid, 50, 100, true, c.level);
        EXPECT_TRUE(out.underground);
        EXPECT_EQ(out.cleared, c.rect) << "lamp " << c.level;
        const Revealed r = revealedCells(grid);
        EXPECT_EQ(r.bounds, c.rect) << "lamp " << c.level;
        // Bounds alone would miss holes. A count equal to the area shows the rectangle is full:
        // lamp 1 lifts 7 x 3 = 21 cells.
        EXPECT_EQ(r.count, (c.rect.x1 - c.rect.x0 + 1) * (c.rect.y1 - c.rect.y0 + 1)) << "lamp " << c.level;
    }
}

TEST(LightRules, AMapLiftsElevenByElevenClippedAtTheMineEdgesWithoutWrapping)
{
    // A map reaches 5 tiles each way before clipping. At x = 2 the left side would be -3 and
    // becomes 0, leaving columns 0 to 7, or 8 x 11 = 88 cells. A reveal wrapping to the far side
    // would widen the bounds.
    const struct {
        const char* what;
        int x;
        int y;
        TileRect rect;
    } cases[] = {
        {"in the middle", 50, 100, {45, 95, 55, 105}},
        {"at the left edge", 2, 100, {0, 95, 7, 105}},
        {"at the right edge", 99, 100, {94, 95, 99, 105}},
        {"at the top", 50, 1, {45, 0, 55, 6}},
        {"at the bottom", 50, 298, {45, 293, 55, 299}},
        {"in a corner", 0, 0, {0, 0, 5, 5}},
    };
    for (const auto& c : cases) {
        MineGrid grid = foggedMine();
        const RevealOutcome out = revealMap(grid, c.x, c.y, false, 1);
        EXPECT_EQ(out.cleared, c.rect) << c.what;
        const Revealed r = revealedCells(grid);
        EXPECT_EQ(r.bounds, c.rect) << c.what;
        EXPECT_EQ(r.count, (c.rect.x1 - c.rect.x0 + 1) * (c.rect.y1 - c.rect.y0 + 1)) << c.what;
    }
}

TEST(LightRules, NothingIsLiftedAroundATileThatIsNotUnderground)
{
    MineGrid grid = foggedMine();
    // The neighbours keep their underground mark, so the tile at the centre alone decides.
    grid.setGID(0, 50, 4, MineLayer::Background);
    for (bool byLamp : {true, false}) {
        const RevealOutcome out = revealMap(grid, 50, 4, byLamp, 5);
        EXPECT_FALSE(out.underground);
        EXPECT_EQ(revealedCells(grid).count, 0);
    }
    // A position outside the grid is reported as not underground.
    EXPECT_FALSE(revealMap(grid, -1, 10, true, 1).underground);
}

TEST(LightRules, TheDarknessFadesInUndergroundWhenOffAndOutAboveWhenFullyOn)
{
    constexpr int U = tile::kUnderground;
    EXPECT_EQ(lightFadeFor(U, 0), LightFade::In);
    EXPECT_EQ(lightFadeFor(U, 255), LightFade::None);
    // Between the two ends no fade starts, whichever side of the ground the miner is on.
    EXPECT_EQ(lightFadeFor(U, 120), LightFade::None);
    EXPECT_EQ(lightFadeFor(0, 255), LightFade::Out);
    EXPECT_EQ(lightFadeFor(0, 0), LightFade::None);
    EXPECT_EQ(lightFadeFor(tile::kNone, 120), LightFade::None);
    EXPECT_FLOAT_EQ(lightFadeSeconds(true), 0.0F);
    EXPECT_FLOAT_EQ(lightFadeSeconds(false), 0.5F);
}

TEST(LightRules, TheLightMaskScalesWithTheScreenAndTheLamp)
{
    EXPECT_FLOAT_EQ(torchScale(1.0F, 1.0F, 1), 1.7F);
    EXPECT_FLOAT_EQ(torchScale(1.6F, 1.6F, 5), 9.6F);
    EXPECT_FLOAT_EQ(torchScale(1.0F, 2.0F, 3), 5.25F);
    // Level 7 gives 6.0, and 9.6 / 1.6 at level 5 is also 6.0, so the lamp's share stops growing
    // at level 5.
    EXPECT_FLOAT_EQ(torchScale(1.0F, 1.0F, 7), 6.0F);
}
