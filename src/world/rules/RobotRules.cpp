// The robot miner's program and its step over the mine.
#include "world/rules/RobotRules.h"

#include "world/rules/TileClasses.h"
#include "world/rules/TileIds.h"

#include <algorithm>

namespace delvix {

// Runs a robot through a string of digit commands, taking the next one off the front when the
// current command's timer drops below zero. A step counts the timer down, continues or finishes
// the current command, and only then starts the next. Drilling acts on each step of its command,
// while a move changes the tile at its start and reveals the surroundings at its end. The robot's
// state lives in the record passed in; tiles and supports change through the world interface.
std::string robotProgram(int robotLevel)
{
    const int pairs = robotLevel > robot::kMaxProgramLevel ? robot::kMaxPairs
                                                            : std::max(0, robot::kBasePairs + 2 * robotLevel);
    std::string program;
    program.reserve(static_cast<std::size_t>(2 * pairs + 2));
    program += '1';
    for (int i = 0; i < pairs; ++i)
        program += "32";
    program += '4';
    return program;
}

int nextRobotCommand(const std::string& program)
{
    if (program.empty())
        return robot::kNothingLeft;
    switch (program.front()) {
    case '1': return robot::kWait;
    case '2': return robot::kMove;
    case '3': return robot::kDrill;
    case '4': return robot::kExplode;
    default: return robot::kNothingLeft;
    }
}

TileCoord robotDrillTarget(RobotState& r, int width, int height)
{
    TileCoord target{frontColumn(r), r.tile.y};
    const bool atLeftSide = target.x <= 0;
    const bool atRightSide = target.x > width - 2;
    if (atLeftSide || atRightSide) {
        // At a side the robot drills under itself: with width 50, at column 48 facing right, front
        // column 49 becomes 48, one row down. The next move then turns it about and drops it into
        // the hole.
        target.x = atLeftSide ? 1 : width - 2;
        r.turnPending = true;
        if (r.tile.y < height - 2)
            target.y = r.tile.y + 1;
    }
    return target;
}

namespace {

void drill(RobotState& r, RobotWorld& world, RobotTick& tick)
{
    const MineGrid& grid = world.grid();
    const TileCoord target = robotDrillTarget(r, grid.width(), grid.height());
    if (r.timer < 0) {
        world.digTile(target);
        const bool underRock = target.y > 1 && target.y < grid.height() &&
                               grid.getGID(target.x, target.y - 1, MineLayer::Game) == tile::kRock;
        if (underRock && world.supports() >= 1) {
            world.writeTile(tile::kSupport, target, MineLayer::Game);
            world.supports() -= 1;
            tick.supportPlaced = true;
        }
    } else if (!isGidWalkable(grid.getGID(target.x, target.y, MineLayer::Game))) {
        world.writeTile(robotCrackStage(r.timer), target, MineLayer::Front);
    }
}

// A move turns about in place when a side was met, else steps forward; then the robot drops
// through every open tile below.
void move(RobotState& r, const MineGrid& grid, RobotTick& tick)
{
    if (r.turnPending) {
        r.turnPending = false;
        r.facingLeft = !r.facingLeft;
        tick.turned = true;
    } else {
        r.tile.x = frontColumn(r);
    }
    // Below the bottom row reads as no tile, which is solid, so the fall always ends.
    while (isGidWalkable(grid.getGID(r.tile.x, r.tile.y + 1, MineLayer::Game)))
        r.tile.y += 1;
}

void startNext(RobotState& r, const MineGrid& grid, int next, RobotTick& tick)
{
    r.timer = robot::kCommandSeconds;
    if (next == robot::kNothingLeft) {
        r.command = robot::kNothingLeft;
        return;
    }
    r.program.erase(0, 1);
    r.command = next;
    if (next == robot::kDrill && isGidWalkable(grid.getGID(frontColumn(r), r.tile.y, MineLayer::Game))) {
        // Nothing to drill: the following command starts on the next step.
        r.command = robot::kWait;
        // With timer 0, any positive dt ends this wait on the next step, so the move follows
        // without a full second's delay.
        r.timer = 0;
        return;
    }
    if (next == robot::kMove)
        move(r, grid, tick);
    tick.started = next;
}

} // namespace

RobotTick stepRobot(RobotState& r, RobotWorld& world, float dt)
{
    RobotTick tick;
    if (r.active != 1)
        return tick;
    const int next = nextRobotCommand(r.program);
    const float before = r.timer;
    r.timer -= dt;
    // Only the step in which the timer crosses zero reveals, so once per move; `tile` is already
    // the new one, since move() changed it at the start.
    if (r.command == robot::kMove && before >= 0 && r.timer < 0)
        world.revealAround(r.tile);
    // Drilling comes before startNext so that the finishing step digs first, and a move started in
    // the same step finds the tile already dug.
    if (r.command == robot::kDrill)
        drill(r, world, tick);
    if (r.command == robot::kExplode) {
        // The command stays as it is, so another step would report the explosion again unless the
        // caller drops the record.
        tick.exploded = true;
        return tick;
    }
    if (r.timer < 0)
        startNext(r, world.grid(), next, tick);
    return tick;
}

} // namespace delvix
