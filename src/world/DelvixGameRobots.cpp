// The robot miners of the game scene: placing them and advancing them every 0.1 s, with
// their digs, fog, supports, pictures and sounds.
#include "world/DelvixGame.h"

#include "world/catalog/ItemCatalog.h"
#include "world/rules/RobotRules.h"

#include "stage/scene/Layer.h"
#include "stage/scene/Sprite.h"

namespace delvix {

namespace {

// The scene as the world a robot acts on: its digs collect without announcing.
class SceneRobotWorld : public RobotWorld {
public:
    explicit SceneRobotWorld(DelvixGame& game) : game_(game) {}
    [[nodiscard]] const MineGrid& grid() const override { return game_.grid(); }
    // Writes through the scene's setGID, which takes the layer by name rather than by enum.
    void writeTile(int gid, TileCoord at, MineLayer layer) override
    {
        game_.setGID(gid, at.x, at.y, mineLayerName(layer));
    }
    void digTile(TileCoord at) override { game_.processTileDig(at.x, at.y, false); }
    void revealAround(TileCoord at) override { game_.revealMap(at.x, at.y, true); }
    // A reference to the game's own count, so supports a robot uses up come out of the miner's
    // stock.
    [[nodiscard]] std::int32_t& supports() override { return game_.itemCount()[item::kSupport]; }

private:
    DelvixGame& game_;
};

} // namespace

// The sprite becomes a child of the map container and so moves with the mine. Without a container
// the robot is still listed and stepped, but not drawn.
void DelvixGame::placeRobot(const RobotRequest& request)
{
    const stage::Vec2 at = getPositionAt(static_cast<float>(request.tile.x), static_cast<float>(request.tile.y), "game");
    auto robot = RobotMiner::create(request.tile, request.facingLeft, request.robotLevel, at);
    if (mapContainer_)
        mapContainer_->addChild(robot->sprite(), RobotMiner::kDepth);
    robots_.push_back(std::move(robot));
}

void DelvixGame::updateActors(float elapsed)
{
    if (gameMode_ != kModePlay || paused_)
        return;
    SceneRobotWorld world(*this);
    // Goes backwards so that erasing skips nobody: with three robots, removing index 1 moves the
    // already stepped index 2 into its place, and index 0 comes next.
    for (std::size_t i = robots_.size(); i-- > 0;) {
        RobotMiner& robot = *robots_[i];
        const RobotTick tick = stepRobot(robot.state(), world, elapsed);
        if (tick.exploded) {
            playSound("ROBOT_EXPLODE");
            // Must come before the erase, which ends the life of the object robot refers to; the
            // continue then keeps the code below from using it.
            robot.explode();
            robots_.erase(robots_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (tick.turned)
            robot.faceAsState();
        // Read after stepRobot, so a move walks the picture to the tile the state holds now.
        const TileCoord at = robot.state().tile;
        switch (tick.started) {
        case robot::kDrill:
            playSound("ROBOT_DRILL");
            robot.showAnimation(RobotMiner::kAnimDrill);
            break;
        case robot::kMove:
            robot.showAnimation(RobotMiner::kAnimRun);
            robot.walkTo(getPositionAt(static_cast<float>(at.x), static_cast<float>(at.y), "game"));
            break;
        case robot::kWait:
            robot.showAnimation(RobotMiner::kAnimIdle);
            break;
        // Nothing new was started, so the current animation goes on.
        default:
            break;
        }
    }
}

} // namespace delvix
