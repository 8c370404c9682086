// The robot miner as rules over plain data: its program by robot level, and one step of a
// robot (wait, drill, step, fall, turn at the mine's sides, prop rocks, explode) over the mine.
#pragma once

#include "world/rules/MineGrid.h"
#include "world/rules/MineLayer.h"

#include <cstdint>
#include <string>

namespace delvix {

/// How often the robots are advanced.
inline constexpr float kRobotStepInterval = 0.1F;

/// The commands of a robot program, as its digits and as the record's current command.
namespace robot {
inline constexpr int kCreated = 0;   ///< a new record, before its first step
inline constexpr int kWait = 1;
inline constexpr int kMove = 2;
inline constexpr int kDrill = 3;
inline constexpr int kExplode = 4;
inline constexpr int kNothingLeft = -1;  ///< the program ran out (or holds a stray digit)
/// Seconds a started command lasts.
inline constexpr float kCommandSeconds = 1.0F;
/// Drill-and-move pairs of a robot of level 0; each level adds two, up to the cap.
inline constexpr int kBasePairs = 5;
inline constexpr int kMaxPairs = 27;
/// Levels above this all carry kMaxPairs.
inline constexpr int kMaxProgramLevel = 10;
} // namespace robot

/// "1", then "32" once per drill-and-move pair, then "4": 5 + 2 x level pairs for levels up to
/// 10, 27 pairs above; a level so far below 0 that the count would be negative has none.
std::string robotProgram(int robotLevel);

/// The command the program's first digit names, or robot::kNothingLeft when it is empty or
/// starts with anything else.
int nextRobotCommand(const std::string& program);

/// One robot: where it is, which way it faces, what it does and what is still to come.
struct RobotState {
    /// 1 for a working robot; any other value is skipped by the step.
    std::int32_t active = 1;
    int command = robot::kCreated;
    TileCoord tile;
    /// The robot's picture is mirrored while it faces right.
    bool facingLeft = true;
    /// A drill met a side of the mine: the next move turns the robot about in place.
    bool turnPending = false;
    /// Seconds left of the current command.
    float timer = 0;
    /// Commands still to come, one digit each.
    std::string program;
};

/// The column in front of the robot (it does not look at the mine's sides).
constexpr int frontColumn(const RobotState& r) { return r.facingLeft ? r.tile.x - 1 : r.tile.x + 1; }

/// The tile a drilling robot works on in a mine of `width` x `height` tiles: the one in front,
/// or at a side (front column 0 or less, or beyond width - 2) the last column inside it, one
/// row lower unless the robot is on one of the two bottom rows; reaching a side sets the
/// pending turn.
TileCoord robotDrillTarget(RobotState& r, int width, int height);

/// The crack stage a drill shows with `timer` seconds of its second left: 7 below 0.25, 6
/// below 0.5, 5 below 0.75, else none.
constexpr int robotCrackStage(float timer)
{
    if (timer < 0.25F)
        return tile::kCrackThreeQuarters;
    if (timer < 0.5F)
        return tile::kCrackHalf;
    if (timer < 0.75F)
        return tile::kCrackQuarter;
    return tile::kNoCrack;
}

/// What a robot acts on: the mine's tiles, the dig (as a robot digs: collected, no
/// announcement), the lamp's fog reveal, and the player's stock of supports.
class RobotWorld {
public:
    virtual ~RobotWorld() = default;
    [[nodiscard]] virtual const MineGrid& grid() const = 0;
    virtual void writeTile(int gid, TileCoord at, MineLayer layer) = 0;
    virtual void digTile(TileCoord at) = 0;
    virtual void revealAround(TileCoord at) = 0;
    [[nodiscard]] virtual std::int32_t& supports() = 0;
};

/// What a step asks of the robot's picture and sounds.
struct RobotTick {
    /// The robot's program ended: it explodes and its record goes.
    bool exploded = false;
    /// The command that started in this step after any skip (robot::kWait, kMove, kDrill,
    /// kExplode); robot::kCreated for none. A started drill sounds and shows the drill; a
    /// started move shows the run and walks the picture to `tile`.
    int started = robot::kCreated;
    /// The robot turned about (its picture's mirroring flips).
    bool turned = false;
    /// A dug tile under a rock got one of the player's supports.
    bool supportPlaced = false;
};

/// Advances robot `r` by `dt` seconds in `world`. Skipped (an empty tick) unless r.active is 1.
RobotTick stepRobot(RobotState& r, RobotWorld& world, float dt);

} // namespace delvix
