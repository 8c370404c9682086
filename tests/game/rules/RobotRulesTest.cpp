// The robot miner's rules: programs by level, the drill target at the mine's sides, crack
// stages, and its program stepped over small grids (drilling, stepping, falling, turning,
// props under rocks, skipped drills and the explosion).
#include "world/rules/RobotRules.h"

#include "world/rules/TileIds.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace delvix;

namespace {

constexpr int E = 2;  // earth
constexpr int R = tile::kRock;
constexpr int T = tile::kTunnelClosed;

/// A grid from its rows, top row first, with every tile marked underground.
MineGrid gridOf(const std::vector<std::vector<int>>& rows)
{
    MineGrid grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), E);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            grid.setGID(rows[y][x], static_cast<int>(x), static_cast<int>(y), MineLayer::Game);
            grid.setGID(tile::kNoCrack, static_cast<int>(x), static_cast<int>(y), MineLayer::Front);
        }
    }
    return grid;
}

/// A bare mine: a dig empties the tile and its crack, and reveals are only noted.
class GridWorld : public RobotWorld {
public:
    explicit GridWorld(MineGrid grid) : grid_(std::move(grid)) {}
    [[nodiscard]] const MineGrid& grid() const override { return grid_; }
    void writeTile(int gid, TileCoord at, MineLayer layer) override { grid_.setGID(gid, at.x, at.y, layer); }
    void digTile(TileCoord at) override
    {
        digs.push_back(at);
        grid_.setGID(tile::kEmpty, at.x, at.y, MineLayer::Game);
        // The crack has to go with the tile, or the last drill stage would remain drawn over the
        // empty hole.
        grid_.setGID(tile::kNoCrack, at.x, at.y, MineLayer::Front);
    }
    void revealAround(TileCoord at) override { reveals.push_back(at); }
    // Returned by reference so that the rules can take a support out of the stock directly.
    [[nodiscard]] std::int32_t& supports() override { return supportStock; }

    [[nodiscard]] int game(int x, int y) const { return grid_.getGID(x, y, MineLayer::Game); }
    [[nodiscard]] int front(int x, int y) const { return grid_.getGID(x, y, MineLayer::Front); }

    MineGrid grid_;
    std::vector<TileCoord> digs;
    std::vector<TileCoord> reveals;
    std::int32_t supportStock = 0;
};

// Fields not set here keep their defaults. Tests that want the program to begin at once also set
// the command.
RobotState robotAt(TileCoord tile, bool facingLeft, std::string program)
{
    RobotState r;
    r.tile = tile;
    r.facingLeft = facingLeft;
    r.program = std::move(program);
    return r;
}

// Quarter seconds are exact in float, so every boundary of the step is met exactly.
constexpr float kQuarter = 0.25F;

/// Steps until a command starts (or the robot explodes), at most `limit` steps.
RobotTick stepUntilStart(RobotState& r, RobotWorld& world, int limit = 20)
{
    for (int i = 0; i < limit; ++i) {
        const RobotTick tick = stepRobot(r, world, kQuarter);
        if (tick.started != robot::kCreated || tick.exploded)
            return tick;
    }
    return {};
}

} // namespace

TEST(RobotProgram, TheLevelDecidesHowManyDrillAndMovePairsComeBeforeTheExplosion)
{
    // Builds the expected program: one wait, n times drill and move, then the explosion. For n = 3
    // that is 13232324.
    const auto pairs = [](int n) {
        std::string p = "1";
        for (int i = 0; i < n; ++i)
            p += "32";
        return p + "4";
    };
    // The number of pairs is 5 + 2 x level, held between 0 and 27. Level 1 gives 7 and level -1
    // gives 3, while level -9 would give -13 and gets none. Level 11 reaches 27, so level 200 gets
    // no more.
    const struct {
        int level;
        std::string program;
    } cases[] = {
        {0, "132323232324"},
        {1, pairs(7)},
        {10, "1323232323232323232323232323232323232323232323232324"},
        {11, pairs(27)},
        {200, pairs(27)},
        {-1, pairs(3)},
        {-9, pairs(0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(robotProgram(c.level), c.program) << "level " << c.level;
    // One wait, 27 pairs of two digits and one explosion: 1 + 54 + 1 = 56.
    EXPECT_EQ(robotProgram(11).size(), 56U);
}

TEST(RobotProgram, TheFirstDigitNamesTheNextCommand)
{
    EXPECT_EQ(nextRobotCommand("1324"), robot::kWait);
    EXPECT_EQ(nextRobotCommand("24"), robot::kMove);
    EXPECT_EQ(nextRobotCommand("324"), robot::kDrill);
    EXPECT_EQ(nextRobotCommand("4"), robot::kExplode);
    // An empty program and a digit outside 1 to 4 give the same answer, so a damaged program stops
    // the robot instead of running a wrong command.
    EXPECT_EQ(nextRobotCommand(""), robot::kNothingLeft);
    EXPECT_EQ(nextRobotCommand("54"), robot::kNothingLeft);
    EXPECT_EQ(nextRobotCommand("04"), robot::kNothingLeft);
}

TEST(RobotRules, CracksDeepenAsTheDrillsSecondRunsOut)
{
    // The timer counts down from 1, and each stage begins strictly below its quarter: 0.75 is
    // still uncracked and 0.74 shows the first crack.
    const std::pair<float, int> cases[] = {
        {1.0F, tile::kNoCrack}, {0.75F, tile::kNoCrack}, {0.74F, tile::kCrackQuarter},
        {0.5F, tile::kCrackQuarter}, {0.49F, tile::kCrackHalf}, {0.25F, tile::kCrackHalf},
        {0.24F, tile::kCrackThreeQuarters}, {0.0F, tile::kCrackThreeQuarters},
    };
    for (const auto& [timer, stage] : cases)
        EXPECT_EQ(robotCrackStage(timer), stage) << "timer " << timer;
}

TEST(RobotRules, AtTheMinesSidesTheDrillGoesDownAndATurnIsPending)
{
    // A mine of 10 x 8: columns 1..8 can be drilled, rows 6 and 7 are the two bottom ones.
    const struct {
        TileCoord tile;
        bool facingLeft;
        TileCoord target;
        bool turn;
    } cases[] = {
        {{5, 3}, true, {4, 3}, false},
        {{5, 3}, false, {6, 3}, false},
        {{2, 3}, true, {1, 3}, false},
        {{1, 3}, true, {1, 4}, true},
        {{0, 3}, true, {1, 4}, true},
        {{7, 3}, false, {8, 3}, false},
        {{8, 3}, false, {8, 4}, true},
        {{9, 3}, false, {8, 4}, true},
        {{8, 5}, false, {8, 6}, true},
        {{8, 6}, false, {8, 6}, true},  // on the two bottom rows the drill stays on the row
        {{1, 7}, true, {1, 7}, true},
        {{8, 6}, true, {7, 6}, false},
    };
    for (const auto& c : cases) {
        // The call changes the robot as well as returning the target, because it sets turnPending.
        // A fresh robot for each case keeps an earlier turn from leaking into the next.
        RobotState r = robotAt(c.tile, c.facingLeft, "");
        EXPECT_EQ(robotDrillTarget(r, 10, 8), c.target) << c.tile.x << "," << c.tile.y;
        EXPECT_EQ(r.turnPending, c.turn) << c.tile.x << "," << c.tile.y;
    }
}

TEST(RobotRules, AProgramWaitsThenDrillsWithCracksThenStepsIntoTheHoleAndLightsIt)
{
    GridWorld world(gridOf({
        {E, E, E, E, E, E, E, E},
        {E, E, E, E, E, E, E, E},
        {E, E, E, E, E, T, E, E},
        {E, E, E, E, E, E, E, E},
        {E, E, E, E, E, E, E, E},
    }));
    // The robot faces left from (5, 2), so the tile to watch is (4, 2). It stands in the one open
    // tile, with solid earth below to keep it from falling.
    RobotState r = robotAt({5, 2}, true, robotProgram(0));

    // After each quarter-second step: the command, its time left, the robot's column, the
    // game and front ids of the tile it drills, and whether a command started.
    const struct {
        int command;
        float timer;
        int column;
        int game;
        int front;
        int started;
    } steps[] = {
        {robot::kWait, 1.0F, 5, E, 0, robot::kWait},  // the first step starts the wait
        {robot::kWait, 0.75F, 5, E, 0, robot::kCreated},
        {robot::kWait, 0.5F, 5, E, 0, robot::kCreated},
        {robot::kWait, 0.25F, 5, E, 0, robot::kCreated},
        {robot::kWait, 0.0F, 5, E, 0, robot::kCreated},
        {robot::kDrill, 1.0F, 5, E, 0, robot::kDrill},
        {robot::kDrill, 0.75F, 5, E, tile::kNoCrack, robot::kCreated},
        {robot::kDrill, 0.5F, 5, E, tile::kCrackQuarter, robot::kCreated},
        {robot::kDrill, 0.25F, 5, E, tile::kCrackHalf, robot::kCreated},
        {robot::kDrill, 0.0F, 5, E, tile::kCrackThreeQuarters, robot::kCreated},
        {robot::kMove, 1.0F, 4, tile::kEmpty, tile::kNoCrack, robot::kMove},  // dug, and stepped in
        {robot::kMove, 0.75F, 4, tile::kEmpty, tile::kNoCrack, robot::kCreated},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // Cracks follow the time left after the step: at 0.5 the first crack is written, at 0.0
        // the third. The dig waits until the drill's time is over and comes just before the move
        // into the hole.
        const RobotTick tick = stepRobot(r, world, kQuarter);
        const auto& s = steps[i];
        EXPECT_EQ(r.command, s.command) << "step " << i + 1;
        EXPECT_FLOAT_EQ(r.timer, s.timer) << "step " << i + 1;
        EXPECT_EQ(r.tile, (TileCoord{s.column, 2})) << "step " << i + 1;
        EXPECT_EQ(world.game(4, 2), s.game) << "step " << i + 1;
        EXPECT_EQ(world.front(4, 2), s.front) << "step " << i + 1;
        EXPECT_EQ(tick.started, s.started) << "step " << i + 1;
        EXPECT_FALSE(tick.exploded);
    }
    EXPECT_EQ(world.digs, (std::vector<TileCoord>{{4, 2}}));
    EXPECT_TRUE(world.reveals.empty()) << "the fog lifts when the move's second is over";
    // A digit is used up when its command starts. The wait, the first drill and the first move are
    // gone, so 132323232324 has lost its first three digits.
    EXPECT_EQ(r.program, "323232324");

    // The move's second runs out: the fog lifts at the new tile and the next drill starts.
    const RobotTick next = stepUntilStart(r, world);
    EXPECT_EQ(next.started, robot::kDrill);
    EXPECT_EQ(world.reveals, (std::vector<TileCoord>{{4, 2}}));
    EXPECT_EQ(world.digs.size(), 1U);
}

TEST(RobotRules, ALevelZeroRobotDigsFiveTilesThenExplodesAndIsDoneWithItsProgram)
{
    GridWorld world(gridOf({
        {E, E, E, E, E, E, E, E, E},
        {E, E, E, E, E, E, E, T, E},
        {E, E, E, E, E, E, E, E, E},
    }));
    // Five tiles to the left of column 7 end at column 2, which is still clear of the side column
    // where the robot would drill down and turn.
    RobotState r = robotAt({7, 1}, true, robotProgram(0));
    int steps = 0;
    RobotTick tick;
    // The cap on steps makes a robot that fails to explode end the test with a failure instead of
    // hanging it.
    while (!tick.exploded && steps < 500) {
        tick = stepRobot(r, world, kQuarter);
        ++steps;
    }
    ASSERT_TRUE(tick.exploded);
    EXPECT_EQ(world.digs, (std::vector<TileCoord>{{6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}}));
    EXPECT_EQ(r.tile, (TileCoord{2, 1}));
    EXPECT_TRUE(r.program.empty());
    // The first step starts the wait; it, five drills and five moves then take five steps each
    // (a command ends when its time goes below 0), and the explosion follows a step after.
    EXPECT_EQ(steps, 1 + 11 * 5 + 1);
}

TEST(RobotRules, AnOpenTileInFrontSkipsTheDrillAndTheRobotFallsAsFarAsTheShaftGoes)
{
    GridWorld world(gridOf({
        {E, E, E, E, E, E},
        {E, E, 0, T, E, E},
        {E, E, 0, E, E, E},
        {E, E, tile::kTunnelOpenAbove, E, E, E},
        {E, E, E, E, E, E},
    }));
    // The tile in front is the top of an open shaft, three rows deep, with earth under row 3.
    RobotState r = robotAt({3, 1}, true, "324");
    // As a wait with no time left, the first quarter takes the timer below zero and the program's
    // first digit is read at once.
    r.command = robot::kWait;

    RobotTick tick = stepRobot(r, world, kQuarter);
    EXPECT_EQ(tick.started, robot::kCreated) << "no drill sound or picture";
    // A skipped drill uses up its digit but leaves the old command in place with its timer at 0,
    // so the following step goes below zero again and reads the move.
    EXPECT_EQ(r.command, robot::kWait);
    EXPECT_FLOAT_EQ(r.timer, 0.0F);
    EXPECT_EQ(r.program, "24");

    tick = stepRobot(r, world, kQuarter);
    EXPECT_EQ(tick.started, robot::kMove) << "the move starts on the very next step";
    // The robot steps left into column 2 and drops from row 1 to row 3 within the same step, since
    // both tiles below are open.
    EXPECT_EQ(r.tile, (TileCoord{2, 3}));
    EXPECT_TRUE(world.digs.empty());
    EXPECT_EQ(world.game(2, 1), 0) << "nothing was dug or cracked";
}

TEST(RobotRules, ARobotAtTheLeftSideDigsBelowItselfThenTurnsRightAndDropsIn)
{
    GridWorld world(gridOf({
        {E, E, E, E, E},
        {E, T, E, E, E},
        {E, E, E, E, E},
        {E, E, E, E, E},
    }));
    // Column 1 is the last one that can be drilled on the left, so facing left from here sends the
    // drill down to (1, 2) instead of sideways.
    RobotState r = robotAt({1, 1}, true, "3232");
    r.command = robot::kWait;

    EXPECT_EQ(stepUntilStart(r, world).started, robot::kDrill);
    EXPECT_FALSE(r.turnPending) << "the side is noticed while drilling";
    // The target is worked out on the drill's running steps, not on the one that starts it, so one
    // more step is needed before the pending turn shows.
    stepRobot(r, world, kQuarter);
    EXPECT_TRUE(r.turnPending);
    // The turn itself waits for the move. Until then the robot keeps its direction while it drills
    // below itself.
    EXPECT_TRUE(r.facingLeft);
    // When the drill's time is over, the hole is dug first, then the move turns the robot in place
    // of a sideways step and lets it fall one row.
    const RobotTick move = stepUntilStart(r, world);
    EXPECT_EQ(world.digs, (std::vector<TileCoord>{{1, 2}}));
    EXPECT_EQ(move.started, robot::kMove);
    EXPECT_TRUE(move.turned);
    EXPECT_FALSE(r.facingLeft);
    EXPECT_FALSE(r.turnPending);
    EXPECT_EQ(r.tile, (TileCoord{1, 2})) << "it turned in its column and fell into the hole";

    // Facing right now, the next drill goes into the mine again.
    EXPECT_EQ(stepUntilStart(r, world).started, robot::kDrill);
    // From (1, 2) the robot now faces right, so drill and move take it to (2, 2) on the same row.
    EXPECT_EQ(stepUntilStart(r, world).started, robot::kMove);
    EXPECT_EQ(world.digs.back(), (TileCoord{2, 2}));
    EXPECT_EQ(r.tile, (TileCoord{2, 2}));
}

TEST(RobotRules, ADugTileUnderARockGetsASupportWhileTheStockLasts)
{
    // A support needs both a rock above and one in stock, and costs one. With no rock above, the
    // stock of 5 stays whole; with no stock, the tile is left empty under the rock.
    const struct {
        int stock;
        int above;
        int row;
        int placed;
        int stockAfter;
    } cases[] = {
        {2, R, 2, tile::kSupport, 1},
        {1, R, 2, tile::kSupport, 0},
        {0, R, 2, tile::kEmpty, 0},
        {5, E, 2, tile::kEmpty, 5},
        {5, R, 1, tile::kEmpty, 5},  // the rock would be on row 0, above the mine's props
    };
    for (const auto& c : cases) {
        std::vector<std::vector<int>> rows(4, std::vector<int>(5, E));
        rows[static_cast<std::size_t>(c.row)][3] = T;
        // The rock goes over column 2, the tile the robot at column 3 will dig, and not over the
        // robot itself.
        rows[static_cast<std::size_t>(c.row - 1)][2] = c.above;
        GridWorld world(gridOf(rows));
        world.supportStock = c.stock;
        RobotState r = robotAt({3, c.row}, true, "32");
        r.command = robot::kWait;

        // The first start is the drill and the second the move. The dig and its support happen in
        // the step that starts the move, so the second tick is the one that reports the support.
        stepUntilStart(r, world);
        const RobotTick tick = stepUntilStart(r, world);
        EXPECT_EQ(world.game(2, c.row), c.placed) << "stock " << c.stock << " row " << c.row;
        EXPECT_EQ(world.supportStock, c.stockAfter) << "stock " << c.stock << " row " << c.row;
        EXPECT_EQ(tick.supportPlaced, c.placed == tile::kSupport);
        EXPECT_EQ(r.tile, (TileCoord{2, c.row})) << "it steps under the prop";
    }
}

TEST(RobotRules, TheExplosionComesOneStepAfterItsCommandStartsAndAnEmptyProgramIdles)
{
    GridWorld world(gridOf({{E, T, E}, {E, E, E}}));
    RobotState r = robotAt({1, 0}, true, "4");
    r.command = robot::kWait;
    RobotTick tick = stepRobot(r, world, kQuarter);
    EXPECT_EQ(tick.started, robot::kExplode);
    EXPECT_FALSE(tick.exploded);
    // The explosion does not wait for its second to run out: a single step after the start is
    // enough.
    EXPECT_TRUE(stepRobot(r, world, kQuarter).exploded);

    RobotState idle = robotAt({1, 0}, true, "");
    tick = stepRobot(idle, world, kQuarter);
    EXPECT_EQ(idle.command, robot::kNothingLeft);
    // With no program left the robot still gets a full second on its timer, but no start is
    // reported, so the caller has nothing to show or play.
    EXPECT_FLOAT_EQ(idle.timer, 1.0F);
    EXPECT_EQ(tick.started, robot::kCreated);
    EXPECT_FALSE(tick.exploded);
}

TEST(RobotRules, AnInactiveRobotIsSkipped)
{
    GridWorld world(gridOf({{E, T, E}, {E, E, E}}));
    RobotState r = robotAt({1, 0}, true, "4");
    r.active = 0;
    // An active robot with this command would explode on the next step. The quiet tick, the
    // untouched timer and the whole program thus show that the step ends before doing anything.
    r.command = robot::kExplode;
    const RobotTick tick = stepRobot(r, world, kQuarter);
    EXPECT_FALSE(tick.exploded);
    EXPECT_FLOAT_EQ(r.timer, 0.0F);
    EXPECT_EQ(r.program, "4");
}
