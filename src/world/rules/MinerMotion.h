// The miner's motion in one frame step: where the container would go for this steering,
// the checks against the tiles around the miner, gravity and the fatal landing. Plain data
// in, plain data out; the game scene applies the outcome and starts the dig it asks for.
#pragma once

#include "stage/base/Geometry.h"
#include "world/rules/MineGrid.h"
#include "world/rules/Steering.h"

#include <optional>

namespace delvix {

/// Walking and climbing speed, in design units per second.
inline constexpr float kMinerSpeed = 300.0F;
/// Frame times are clamped to this, so a stalled frame cannot throw the miner through a tile.
inline constexpr float kMaxMotionStep = 0.06F;
/// Fall acceleration, in map units per second squared.
inline constexpr float kFallAcceleration = 1000.0F;
/// A landing faster than this kills; exactly this survives.
inline constexpr float kFatalFallSpeed = 900.0F;
/// Rows of the upper map; tile rows are measured down from its top.
inline constexpr int kFixedMapRows = 150;

constexpr float clampMotionStep(float dt) { return dt < kMaxMotionStep ? dt : kMaxMotionStep; }

/// The miner's place in tile units: the tile (each coordinate truncated toward zero) and how
/// far into it he is (0..1 from its left edge and from its top edge).
struct MinerSpot {
    TileCoord tile;
    double fracX = 0;
    double fracY = 0;
};

/// The centre of tile `t` in the container's parent units, for tiles of `tileSize` map units
/// and a container scaled by `scale`.
stage::Vec2 tileCentreInContainer(TileCoord t, stage::Size tileSize, stage::Vec2 scale);

/// The container position that puts the centre of tile `t` at `screenCenter`.
stage::Vec2 containerPositionCentring(TileCoord t, stage::Vec2 screenCenter, stage::Size tileSize,
                                      stage::Vec2 scale);

/// Where the miner (always at `screenCenter`) stands when the container is at `container`.
MinerSpot minerSpotFor(stage::Vec2 container, stage::Vec2 screenCenter, stage::Size tileSize,
                       stage::Vec2 scale);

enum class DigDirection : int { Sideways = 1, Up = 3, Down = 4 };
enum class Facing { Unchanged, Left, Right };

/// A dig the checks ask for: the tile, how, and where the miner turns for it.
struct DigRequest {
    TileCoord target;
    DigDirection direction = DigDirection::Sideways;
    Facing facing = Facing::Unchanged;
};

struct MotionInput {
    stage::Vec2 container;  ///< the container's position now
    TileCoord player;       ///< the stored player tile (the checks look around it)
    Steer steer;
    float fallSpeed = 0;
    float dt = 0;            ///< already clamped (clampMotionStep)
    stage::Vec2 designScale{1, 1};  ///< sx, sy
    stage::Vec2 screenCenter;
    stage::Size tileSize;           ///< in map units
    stage::Vec2 containerScale{1, 1};
    stage::Vec2 aligned;            ///< the container position centring the player tile
};

struct MotionOutcome {
    stage::Vec2 position;    ///< where the container goes (unless a dig stroke freezes it)
    float fallSpeed = 0;
    TileCoord candidate;     ///< the tile of the unchecked candidate position
    std::optional<DigRequest> dig;
    bool fatalLanding = false;  ///< landed faster than kFatalFallSpeed
};

/// One frame of motion against the "game" layer of `grid`.
MotionOutcome stepMinerMotion(const MineGrid& grid, const MotionInput& in);

} // namespace delvix
