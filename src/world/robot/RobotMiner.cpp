// The robot miner's picture: its looping animations, its walk and its explosion.
#include "world/robot/RobotMiner.h"

#include "stage/actions/Animate.h"
#include "stage/actions/Animation.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/MoveTo.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/Sequence.h"
#include "stage/scene/Sprite.h"
#include "stage/scene/SpriteFrameCache.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace delvix {

namespace {

// Drives one sprite through tagged looping animations, timed walks and a final explosion, with
// frames looked up by name in the shared frame cache. create sets the state first, then turns the
// picture to match it and starts the idle loop. Changing the loop replaces just the tagged action,
// so a walk goes on beside it.
constexpr std::array<const char*, 2> kIdleFrames{"r_idle001.png", "r_idle002.png"};
constexpr std::array<const char*, 5> kRunFrames{"r_run000.png", "r_run001.png", "r_run002.png", "r_run003.png",
                                                "r_run004.png"};
constexpr std::array<const char*, 4> kDrillFrames{"r_drill000.png", "r_drill001.png", "r_drill002.png",
                                                  "r_drill003.png"};
constexpr std::array<const char*, 6> kExplodeFrames{"r_explode000.png", "r_explode001.png", "r_explode002.png",
                                                    "r_explode003.png", "r_explode004.png", "r_explode005.png"};

// One round of the run loop takes 5 x 0.15 = 0.75 s, one of the idle loop 0.3 s.
constexpr float kLoopFrameSeconds = 0.15F;
constexpr float kExplodeFrameSeconds = 0.1F;
constexpr float kAfterExplodeSeconds = 0.1F;
/// The explosion is wider than the robot; this anchor keeps it over the robot's tile.
constexpr stage::Vec2 kExplodeAnchor{0.25F, 0};

std::span<const char* const> framesOfKind(int kind)
{
    switch (kind) {
    case RobotMiner::kAnimIdle: return kIdleFrames;
    case RobotMiner::kAnimRun: return kRunFrames;
    case RobotMiner::kAnimDrill: return kDrillFrames;
    // An empty span tells showAnimation to keep the current loop.
    default: return {};
    }
}

stage::RefPtr<stage::Animation> animationOf(std::span<const char* const> names, float delay)
{
    std::vector<stage::RefPtr<stage::SpriteFrame>> frames;
    frames.reserve(names.size());
    for (const char* name : names) {
        // A name the cache does not know is left out, which shortens the animation by one frame
        // time.
        if (auto frame = stage::SpriteFrameCache::instance().getSpriteFrameByName(name))
            frames.push_back(std::move(frame));
    }
    return stage::Animation::create(std::move(frames), delay);
}

} // namespace

std::unique_ptr<RobotMiner> RobotMiner::create(TileCoord tile, bool facingLeft, int robotLevel, stage::Vec2 position)
{
    // The sprite is created from the first idle frame, so there is a picture before any action
    // runs.
    auto robot = std::make_unique<RobotMiner>(stage::Sprite::createWithSpriteFrameName(kIdleFrames[0]));
    RobotState& s = robot->state_;
    s.tile = tile;
    s.facingLeft = facingLeft;
    s.program = robotProgram(robotLevel);
    stage::Sprite& sprite = *robot->sprite_;
    sprite.setAnchorPoint({0, 0});
    sprite.setPosition(position);
    sprite.setScale(1);
    // Reads state_.facingLeft, so it has to follow the assignment above.
    robot->faceAsState();
    robot->showAnimation(kAnimIdle);
    return robot;
}

RobotMiner::RobotMiner(stage::RefPtr<stage::Sprite> sprite) : sprite_(std::move(sprite)) {}

RobotMiner::~RobotMiner() = default;

void RobotMiner::showAnimation(int kind)
{
    const std::span<const char* const> names = framesOfKind(kind);
    // Checked before the old loop is stopped, so an unknown kind does not freeze the picture.
    if (names.empty())
        return;
    sprite_->stopActionByTag(kTagLoop);
    auto loop = stage::RepeatForever::create(stage::Animate::create(animationOf(names, kLoopFrameSeconds)));
    // Without the tag the next change could not find this loop, and two animations would set
    // frames on the same sprite.
    loop->setTag(kTagLoop);
    sprite_->runAction(loop);
}

void RobotMiner::faceAsState()
{
    // The frames are drawn facing left, so only a robot facing right is flipped. Code that changes
    // state_.facingLeft must call this for the picture to follow.
    sprite_->setFlippedX(!state_.facingLeft);
}

void RobotMiner::walkTo(stage::Vec2 position)
{
    sprite_->runAction(stage::MoveTo::create(robot::kCommandSeconds, position));
}

void RobotMiner::explode()
{
    // The endless loop would otherwise keep putting its own frames over the explosion.
    sprite_->stopActionByTag(kTagLoop);
    sprite_->setAnchorPoint(kExplodeAnchor);
    // The picture is removed after 6 x 0.1 + 0.1 = 0.7 s. sprite_ still holds a reference then, so
    // sprite() stays valid until the robot itself is destroyed.
    sprite_->runAction(stage::Sequence::create({
        stage::Animate::create(animationOf(kExplodeFrames, kExplodeFrameSeconds)),
        stage::DelayTime::create(kAfterExplodeSeconds),
        stage::RemoveSelf::create(),
    }));
}

} // namespace delvix
