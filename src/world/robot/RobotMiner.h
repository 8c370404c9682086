// A robot miner in the game scene: its picture in the map container and the state its
// program runs on.
#pragma once

#include "world/rules/RobotRules.h"

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"

#include <memory>

namespace stage {
class Sprite;
} // namespace stage

namespace delvix {

class RobotMiner {
public:
    /// Looping animations of the robot (any other kind leaves the picture as it is).
    static constexpr int kAnimIdle = 1;
    static constexpr int kAnimRun = 2;
    static constexpr int kAnimDrill = 3;
    /// Tag of the looping animation, replaced on every change of kind.
    static constexpr int kTagLoop = 33;
    /// Depth of the robots in the map container.
    static constexpr int kDepth = 39;

    /// A robot on `tile` facing left or right with the program of `robotLevel`; its idle
    /// picture stands with its bottom-left corner at `position` (map units).
    static std::unique_ptr<RobotMiner> create(TileCoord tile, bool facingLeft, int robotLevel, stage::Vec2 position);

    explicit RobotMiner(stage::RefPtr<stage::Sprite> sprite);
    ~RobotMiner();
    RobotMiner(const RobotMiner&) = delete;
    RobotMiner& operator=(const RobotMiner&) = delete;

    [[nodiscard]] RobotState& state() { return state_; }
    [[nodiscard]] const RobotState& state() const { return state_; }
    /// The robot's picture; shared with the map container once added there.
    [[nodiscard]] stage::Sprite* sprite() const { return sprite_.get(); }

    /// Replaces the looping animation by the one of `kind` (kAnimIdle, kAnimRun, kAnimDrill).
    void showAnimation(int kind);
    /// Mirrors the picture while the robot faces right.
    void faceAsState();
    /// Walks the picture in one command's time to `position` (map units).
    void walkTo(stage::Vec2 position);
    /// Plays the explosion once and lets the picture take itself off the map.
    void explode();

private:
    stage::RefPtr<stage::Sprite> sprite_;
    RobotState state_;
};

} // namespace delvix
