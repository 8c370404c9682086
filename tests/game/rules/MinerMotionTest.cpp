// The miner's motion against the tiles: stops before walls, ladders, walkways, digs asked for,
// gravity and the fatal landing.
#include "world/rules/MinerMotion.h"

#include "world/rules/TileClasses.h"
#include "world/rules/TileIds.h"

#include <gtest/gtest.h>

#include <optional>

using namespace delvix;

namespace {

// At the scale below, a tile measures 126 x 0.75 = 94.5 units on each side, the size behind the
// distances in these tests.
constexpr stage::Size kTile{126, 126};
constexpr stage::Vec2 kScale{0.75F, 0.75F};
constexpr stage::Vec2 kCenter{400, 240};
constexpr float kDt = 1.0F / 60;

// The container position for the miner at fractional tile (fx, fy); exact at a tile's centre.
stage::Vec2 containerAt(double fx, double fy)
{
    const TileCoord t{static_cast<int>(fx), static_cast<int>(fy)};
    const double w = kTile.width * kScale.x;
    const double h = kTile.height * kScale.y;
    const stage::Vec2 centred = containerPositionCentring(t, kCenter, kTile, kScale);
    return {centred.x - static_cast<float>((fx - t.x - 0.5) * w), centred.y + static_cast<float>((fy - t.y - 0.5) * h)};
}

/// Applies outcomes the way the frame step does (without starting the digs), counting the digs asked for.
struct Walker {
    // The grid starts as solid earth, so a test opens just the tiles it needs and the rest act as
    // walls and floor.
    MineGrid grid{12, 20, tile::kEarthFirst};
    stage::Vec2 container;
    TileCoord player;
    float fallSpeed = 0;
    std::optional<DigRequest> lastDig;
    int digs = 0;
    // Stays true once set, because a fatal landing is reported by the single step in which it
    // happens.
    bool died = false;

    // Sets container and tile together, since a step reads both and they must agree. The fall
    // speed is left as it was.
    void placeAt(double fx, double fy)
    {
        container = containerAt(fx, fy);
        player = {static_cast<int>(fx), static_cast<int>(fy)};
    }
    void set(int x, int y, int gid) { grid.setGID(gid, x, y, MineLayer::Game); }
    MinerSpot spot() const { return minerSpotFor(container, kCenter, kTile, kScale); }

    MotionOutcome step(Steer steer)
    {
        MotionInput in;
        in.container = container;
        in.player = player;
        in.steer = steer;
        in.fallSpeed = fallSpeed;
        in.dt = kDt;
        in.screenCenter = kCenter;
        in.tileSize = kTile;
        in.containerScale = kScale;
        // Worked out again for each step, as it depends on the tile the miner was in when the step
        // began.
        in.aligned = containerPositionCentring(player, kCenter, kTile, kScale);
        const MotionOutcome out = stepMinerMotion(grid, in);
        container = out.position;
        fallSpeed = out.fallSpeed;
        player = out.candidate;
        died = died || out.fatalLanding;
        // The ground is not opened, so a held direction can ask for the same dig frame after
        // frame. Tests of held input therefore check for more than zero digs and not for an exact
        // number.
        if (out.dig) {
            lastDig = out.dig;
            ++digs;
        }
        return out;
    }
    void run(Steer steer, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            step(steer);
        }
    }
};

} // namespace

TEST(MinerGeometry, TileCentresAndContainerPositionsAreInverse)
{
    // Tile rows count downwards while container y grows upwards. Row 149 has its centre half a
    // tile above the container's origin, at 47.25, and rows beyond it lie at negative y.
    const stage::Vec2 corner = tileCentreInContainer({0, 149}, kTile, kScale);
    EXPECT_FLOAT_EQ(corner.x, 126 * 0.75F / 2);
    EXPECT_FLOAT_EQ(corner.y, 126 * 0.75F / 2);
    EXPECT_LT(tileCentreInContainer({0, 200}, kTile, kScale).y, 0);
    // Rows 149 and 150 lie on either side of the container's origin, where rounding towards zero
    // instead of down would pick the wrong row.
    for (TileCoord t : {TileCoord{0, 0}, TileCoord{34, 4}, TileCoord{99, 149}, TileCoord{7, 150}, TileCoord{50, 299}}) {
        const MinerSpot spot = minerSpotFor(containerPositionCentring(t, kCenter, kTile, kScale), kCenter, kTile, kScale);
        EXPECT_EQ(spot.tile, t);
        EXPECT_NEAR(spot.fracX, 0.5, 1e-3);
        EXPECT_NEAR(spot.fracY, 0.5, 1e-3);
    }
}

TEST(MinerMotion, WalkingStopsBeforeASolidTileAndDigsSidewaysOnlyWithoutVerticalInput)
{
    // The stop limits are fractions of the tile's width from its left edge. They are 0.06 apart, a
    // little more than one frame's walk of 5 / 94.5 = 0.053, because the last step may end
    // anywhere within one frame of the limit.
    struct Case {
        float dx, dy;
        double stopLow, stopHigh;
        bool digs;
        Facing facing;
    };
    const Case cases[] = {
        {-1, 0, 0.3, 0.36, true, Facing::Left},
        {1, 0, 0.64, 0.7, true, Facing::Right},
        {-1, -1, 0.3, 0.36, false, Facing::Left},
        {1, 1, 0.64, 0.7, false, Facing::Right},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << k.dx << " dy " << k.dy);
        Walker w;
        w.set(4, 5, tile::kTunnelClosed);
        w.placeAt(4.5, 5.5);
        // Thirty frames would carry the miner about 1.6 tiles through open ground, so he surely
        // reaches the wall.
        w.run({k.dx, k.dy}, 30);
        EXPECT_EQ(w.player, (TileCoord{4, 5}));
        EXPECT_GE(w.spot().fracX, k.stopLow);
        EXPECT_LE(w.spot().fracX, k.stopHigh);
        EXPECT_NEAR(w.spot().fracY, 0.5, 1e-3) << "walking keeps to the floor";
        EXPECT_EQ(w.digs > 0, k.digs);
        if (k.digs) {
            // The steer value doubles as the column offset: dx = -1 puts the target at column 3.
            EXPECT_EQ(w.lastDig->target, (TileCoord{4 + static_cast<int>(k.dx), 5}));
            EXPECT_EQ(w.lastDig->direction, DigDirection::Sideways);
            EXPECT_EQ(w.lastDig->facing, k.facing);
        }
    }
}

TEST(MinerMotion, WalkingThroughOpenTilesCrossesIntoTheNextTile)
{
    Walker w;
    // The open row reaches beyond both ends of the walk, so no wall comes near enough to stop the
    // miner or ask for a dig.
    for (int x = 2; x <= 6; ++x) {
        w.set(x, 5, tile::kTunnelClosed);
    }
    w.placeAt(4.5, 5.5);
    w.run({1, 0}, 20);  // 100 design units = just over one tile of 94.5
    // He starts at 4.5 and walks 100 / 94.5 = 1.06 tiles, ending near 5.56.
    EXPECT_EQ(w.player, (TileCoord{5, 5}));
    EXPECT_EQ(w.digs, 0);
    EXPECT_FLOAT_EQ(w.fallSpeed, 0);
}

TEST(MinerMotion, ClimbingALadderEndsAtTheCentreOfTheTileAboveIt)
{
    Walker w;
    // With this tile open as well, a ceiling cannot be what stops the climb.
    w.set(4, 2, tile::kEmpty);
    w.set(4, 3, tile::kEmpty);
    w.set(4, 4, tile::kLadder);
    w.set(4, 5, tile::kLadder);
    w.placeAt(4.5, 5.5);
    w.run({0, 1}, 120);
    EXPECT_EQ(w.player, (TileCoord{4, 3}));
    // The fraction grows downwards, so a climbing miner arrives from above 0.5 and may stop a
    // little short of the centre, though not beyond it.
    EXPECT_GE(w.spot().fracY, 0.5);
    EXPECT_LT(w.spot().fracY, 0.56);
    EXPECT_EQ(w.digs, 0);
    EXPECT_FLOAT_EQ(w.fallSpeed, 0) << "the ladder's top holds the miner";
}

TEST(MinerMotion, UpwardsWithoutALadderDoesNotClimbButDigsIntoSolidGround)
{
    Walker w;
    w.set(4, 5, tile::kTunnelClosed);
    w.placeAt(4.5, 5.5);
    const float startY = w.container.y;
    w.run({0, 1}, 10);
    // Even without movement the dig is asked for, aimed at the row above, which has the smaller
    // number.
    EXPECT_FLOAT_EQ(w.container.y, startY);
    ASSERT_TRUE(w.lastDig.has_value());
    EXPECT_EQ(w.lastDig->target, (TileCoord{4, 4}));
    EXPECT_EQ(w.lastDig->direction, DigDirection::Up);
}

TEST(MinerMotion, HoldingDownStopsOnSolidGroundAndDigsOnlyOffLaddersAndAwayFromTheTileEdges)
{
    struct Case {
        int here;
        double fx, fy;
        bool digs;
    };
    // The closed tunnel rows bracket the edge margin: 0.12 from the side digs and 0.08 does not,
    // with 4.92 checking the same margin on the right.
    const Case cases[] = {
        {tile::kLadder, 4.5, 5.2, false},       // climbs down to the ladder's centre and stays
        {tile::kTunnelClosed, 4.5, 5.5, true},
        {tile::kTunnelClosed, 4.12, 5.5, true},
        {tile::kTunnelClosed, 4.08, 5.5, false},  // too near the tile's edge
        {tile::kTunnelClosed, 4.92, 5.5, false},
        {tile::kWalkway, 4.5, 5.5, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "here " << k.here << " at " << k.fx << ", " << k.fy);
        Walker w;
        w.set(4, 5, k.here);
        w.placeAt(k.fx, k.fy);
        w.run({0, -1}, 30);
        EXPECT_EQ(w.player, (TileCoord{4, 5}));
        // The ladder case starts above the centre and may stop just short of it, hence the wider
        // limit. The others start on the floor at 0.5 and must stay there.
        EXPECT_GE(w.spot().fracY, k.here == tile::kLadder ? 0.44 : 0.499);
        EXPECT_LE(w.spot().fracY, 0.501);
        EXPECT_EQ(w.digs > 0, k.digs);
        if (k.digs) {
            EXPECT_EQ(w.lastDig->target, (TileCoord{4, 6}));
            EXPECT_EQ(w.lastDig->direction, DigDirection::Down);
        }
    }
}

TEST(MinerMotion, LaddersAreClimbedDownToTheLowestLadderTile)
{
    // Both tiles are ladders above solid earth. Although down is held for a full second, no dig is
    // asked for, because the miner is still on a ladder when he stops.
    Walker w;
    w.set(4, 5, tile::kLadder);
    w.set(4, 6, tile::kLadder);
    w.placeAt(4.5, 5.5);
    w.run({0, -1}, 60);
    EXPECT_EQ(w.player, (TileCoord{4, 6}));
    EXPECT_FLOAT_EQ(w.fallSpeed, 0);
    EXPECT_EQ(w.digs, 0);
}

TEST(MinerMotion, AFloorLockedTileStopsDownwardMotion)
{
    for (int here : {tile::kWalkway, tile::kHoldingMapTile, tile::kNoDownFirst, tile::kNoDownSecond, tile::kNoDownThird}) {
        SCOPED_TRACE(here);
        Walker w;
        w.set(4, 5, here);
        w.set(4, 6, tile::kEmpty);  // open below: only the lock holds the miner
        w.placeAt(4.5, 5.5);
        const float startY = w.container.y;
        // One step is enough, since a second would let the miner fall further from the tiles that
        // do not hold him.
        const MotionOutcome out = w.step({0, -1});
        // 24, 28, 32 are solid and do not hold: gravity still pulls, but steering adds nothing.
        if (isGidHoldingPlayer(here)) {
            EXPECT_FLOAT_EQ(out.position.y, startY);
        } else {
            // Speed is raised first and then applied: one frame of gravity gives kFallAcceleration
            // * kDt, which moves the container by that times kDt. Any share from steering would
            // make y larger.
            EXPECT_FLOAT_EQ(out.position.y, startY + kDt * kFallAcceleration * kDt);
        }
    }
}

TEST(MinerMotion, WalkingOnAWalkwayKeepsTheFloorHeight)
{
    Walker w;
    w.set(4, 5, tile::kWalkway);
    w.set(5, 5, tile::kWalkway);
    // With nothing solid below, the walkway itself must carry the miner across both tiles.
    w.set(4, 6, tile::kEmpty);
    w.set(5, 6, tile::kEmpty);
    w.placeAt(4.5, 5.5);
    w.run({1, 0}, 15);
    EXPECT_EQ(w.player, (TileCoord{5, 5}));
    EXPECT_NEAR(w.spot().fracY, 0.5, 1e-3);
    EXPECT_FLOAT_EQ(w.fallSpeed, 0);
}

TEST(MinerMotion, AMinerOverAnOpenTileFallsFasterEachFrame)
{
    Walker w;
    w.set(4, 5, tile::kEmpty);
    w.set(4, 6, tile::kEmpty);
    w.placeAt(4.5, 5.5);
    const float startY = w.container.y;
    w.step({});
    EXPECT_FLOAT_EQ(w.fallSpeed, kFallAcceleration * kDt);
    // The new speed already counts in the frame that sets it, so a fall moves the miner from its
    // first step.
    EXPECT_FLOAT_EQ(w.container.y, startY + kDt * w.fallSpeed);
    w.step({});
    EXPECT_FLOAT_EQ(w.fallSpeed, 2 * kFallAcceleration * kDt);
}

TEST(MinerMotion, ALandingAbove900KillsAndOneAt900DoesNot)
{
    struct Case {
        float speed;
        bool fatal;
    };
    // The limit is judged on the speed the miner brings into the step. If this frame's gravity
    // were added first, the landing at 900 would be fatal too.
    for (const Case& k : {Case{300, false}, Case{900, false}, Case{900.5F, true}, Case{2000, true}}) {
        SCOPED_TRACE(k.speed);
        Walker w;
        w.set(4, 5, tile::kTunnelClosed);
        // Being 0.1 tile below the centre makes this step the landing, and it must also lift him
        // back to the floor height.
        w.placeAt(4.5, 5.6);  // past the centre above solid ground: lands
        w.fallSpeed = k.speed;
        const MotionOutcome out = w.step({});
        EXPECT_EQ(out.fatalLanding, k.fatal);
        EXPECT_FLOAT_EQ(out.fallSpeed, 0);
        EXPECT_NEAR(w.spot().fracY, 0.5, 1e-3) << "a landing puts the miner on the floor";
    }
}

TEST(MinerMotion, ADropOfFourTilesIsSurvivedAndOfSixKills)
{
    struct Case {
        int depth;
        bool dies;
    };
    // The depth counts open rows. From the centre of row 2, depth 4 ends in row 5 after falling 3
    // tile heights, or 283.5 units; depth 6 ends in row 7 after 5, or 472.5 units.
    for (const Case& k : {Case{4, false}, Case{6, true}}) {
        SCOPED_TRACE(k.depth);
        Walker w;
        for (int y = 2; y < 2 + k.depth; ++y) {
            w.set(4, y, tile::kEmpty);
        }
        w.placeAt(4.5, 2.5);
        w.run({}, 120);
        EXPECT_EQ(w.player, (TileCoord{4, 1 + k.depth}));
        EXPECT_FLOAT_EQ(w.fallSpeed, 0);
        EXPECT_EQ(w.died, k.dies);
    }
}

TEST(MinerMotion, NoDigIsAskedForWhileFalling)
{
    Walker w;
    w.set(4, 5, tile::kEmpty);
    w.set(4, 6, tile::kEmpty);
    // At 0.25 he is already closer to the wall than the walking stop of about 0.3, so a miner on
    // the ground would ask for a sideways dig here.
    w.placeAt(4.25, 5.5);  // near the wall on the left
    w.fallSpeed = 100;
    w.step({-1, 0});
    w.step({0, 1});
    EXPECT_EQ(w.digs, 0);
}

TEST(MinerMotion, ClampsLongFrames)
{
    // A walk of half a second in one step would cover 150 units, more than a whole tile, and could
    // pass a wall unnoticed. Shorter frames go through unchanged.
    EXPECT_FLOAT_EQ(clampMotionStep(0.5F), kMaxMotionStep);
    EXPECT_FLOAT_EQ(clampMotionStep(0.016F), 0.016F);
}
