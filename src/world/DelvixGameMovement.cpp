// The game scene's frame step (steering, motion, gravity, digs asked for, tile reactions),
// the miner's animation, the camera and what happens on entering a tile. The miner stays at
// the screen centre; the map container moves beneath him.
#include "world/DelvixGame.h"

#include "app/ScoreUtil.h"
#include "l10n/LanguageUtil.h"
#include "world/GameHudView.h"
#include "world/JoystickView.h"
#include "world/rules/MinerAnimation.h"
#include "world/rules/MinerMotion.h"
#include "world/rules/PlaceReaction.h"

#include "stage/actions/MoveTo.h"
#include "stage/base/Log.h"
#include "stage/scene/Sprite.h"
#include "stage/scene/SpriteFrameCache.h"

#include <algorithm>
#include <string>

namespace delvix {

namespace {

// setViewPointCenter finds a glide still running by this tag and stops it before starting the
// next.
constexpr int kCameraMoveTag = 33;
constexpr float kCameraMoveSeconds = 0.2F;
/// Map-view panning per step, in design units.
constexpr float kMapPanStep = 10.0F;
/// A confirm opens the use menu only while the miner is (nearly) not falling.
constexpr float kStandingFallSpeed = 0.1F;
constexpr float kFullHealth = 100.0F;
// Below this house level the house tile still heals the miner but offers no icon;
// updateHouseSprite shows the tent for the same levels.
constexpr int kHouseIconLevel = 2;

} // namespace

void DelvixGame::update(float dt)
{
    // Panning comes before the play check because that check ends the step in map view.
    if (gameMode_ == kModeMapView && mapContainer_) {
        const stage::Vec2 pan = keys_.mapPan();
        mapContainer_->setPosition(mapContainer_->getPosition() +
                                   stage::Vec2{pan.x * kMapPanStep * sx_, pan.y * kMapPanStep * sy_});
    }
    if (gameMode_ != kModePlay || paused_ || !mapContainer_)
        return;

    // Motion and digging use the clamped step, while the dig cooldown at the end counts the raw
    // dt.
    const float step = clampMotionStep(dt);
    steer_ = {};
    if (joystickActive_)
        steer_ = steerFromJoystick(joystick_ ? joystick_->velocity() : stage::Vec2{});
    else
        steer_ = touchVector_;
    // The confirm is handled before the motion step, so confirmEntrance judges the fall speed left
    // by the previous step.
    if (keys_.takeConfirm())
        confirmEntrance();
    steer_ = keys_.applyDirections(steer_);

    // The tile may have been set from outside (a load, a teleport) since the last step.
    const TileCoord player{playerTileX_, playerTileY_};
    const stage::Size tileSize{getTileWidth(), getTileHeight()};
    alignedPosition_ = containerPositionCentring(player, screenCenter_, tileSize, {mapScale_, mapScale_});

    MotionInput in;
    in.container = mapContainer_->getPosition();
    in.player = player;
    in.steer = steer_;
    in.fallSpeed = fallSpeed_;
    in.dt = step;
    in.designScale = {sx_, sy_};
    in.screenCenter = screenCenter_;
    in.tileSize = tileSize;
    in.containerScale = {mapContainer_->getScaleX(), mapContainer_->getScaleY()};
    in.aligned = alignedPosition_;
    // The outcome is only a result: the code below applies its dig, fall speed, container position
    // and tile, in that order.
    const MotionOutcome out = stepMinerMotion(grid_, in);

    bool digAsked = false;
    if (out.dig) {
        if (out.dig->facing != Facing::Unchanged)
            faceLeft(out.dig->facing == Facing::Left);
        startDig(out.dig->target.x, out.dig->target.y, static_cast<int>(out.dig->direction), step);
        digAsked = true;
    }
    fallSpeed_ = out.fallSpeed;
    // gameOver sets paused_, but the rest of this step still runs; the next call stops at the
    // check above.
    if (out.fatalLanding)
        gameOver(translated("You have fallen into a hole!!!"), "HOLE");

    // Tested after startDig, so a dig that sets the flag there holds the miner in this same step:
    // no fall speed, no steering and no new container position.
    if (isDigging_) {
        fallSpeed_ = 0;
        steer_ = {};
    } else {
        mapContainer_->setPosition(out.position);
        if (steer_.dx > 0) {
            facingLeft_ = false;
            faceLeft(false);
        } else if (steer_.dx < 0) {
            facingLeft_ = true;
            faceLeft(true);
        }
        const int kind = static_cast<int>(steer_.isZero() ? AnimationKind::Idle : AnimationKind::Walk);
        // The frame restarts only when the kind changes; resetting it on every step would hold the
        // walk at frame 0.
        if (animationKind_ != kind) {
            animationKind_ = kind;
            animationFrame_ = 0;
        }
    }

    // Runs only on a change of tile, so the icon, fog and light are refreshed once per entry. Rows
    // grow downwards: entering row 12 with a best of 10 raises it to 12, and climbing back to 9
    // leaves it.
    if (out.candidate != player) {
        playerTileX_ = out.candidate.x;
        playerTileY_ = out.candidate.y;
        state_.block.statBestDepth = std::max(state_.block.statBestDepth, playerTileY_);
        std::int32_t& bestDepth = ScoreUtil::instance().record().stat(LifetimeStat::BestDepth);
        bestDepth = std::max(bestDepth, playerTileY_);
        updateMenuForPlayerPos();
        revealMap(playerTileX_, playerTileY_, true);
        updateLight(false);
    }
    // Worked out again because the tile may just have changed; code that reads it between steps
    // gets the position for the current tile.
    alignedPosition_ = containerPositionCentring({playerTileX_, playerTileY_}, screenCenter_, tileSize,
                                                 {mapScale_, mapScale_});

    // Recovers by dt up to the full value, but a step that asked for a dig adds nothing.
    if (!isDigging_ && digCooldown_ < kDigCooldownFull)
        digCooldown_ = std::min(digCooldown_ + (digAsked ? 0.0F : dt), kDigCooldownFull);
}

// The icon the HUD shows decides what opens, not the tile itself. In each case the HUD is hidden
// before the menu appears.
void DelvixGame::confirmEntrance()
{
    if (!hud_)
        return;
    switch (hud_->entranceIconType()) {
    case entrance::kBank:
        hud_->hideHUD();
        hud_->showBank();
        break;
    case entrance::kHouse:
        hud_->hideHUD();
        hud_->showHouse();
        break;
    case entrance::kSaloon:
        hud_->hideHUD();
        hud_->showSaloon();
        break;
    default:
        if (fallSpeed_ < kStandingFallSpeed) {
            hud_->hideHUD();
            hud_->showUseMenu();
        }
        break;
    }
}

// Mirrors the picture by the sign of its horizontal scale; the size must stay mapScale_ to match
// the vertical scale. facingLeft_ is not written here, so a caller that needs both to agree sets
// it too, as update does when walking.
void DelvixGame::faceLeft(bool left)
{
    if (playerSprite_)
        playerSprite_->setScaleX(left ? mapScale_ : -mapScale_);
}

// Runs on its own timer and does not look at paused_, so the picture keeps moving while the frame
// step is held.
void DelvixGame::updatePlayerAnimation(float /*elapsed*/)
{
    if (gameMode_ != kModePlay)
        return;
    const AnimationStep step = stepMinerAnimation(static_cast<AnimationKind>(animationKind_), animationFrame_);
    if (playerSprite_) {
        // A name the cache does not hold leaves the previous picture in place.
        if (auto frame = stage::SpriteFrameCache::instance().getSpriteFrameByName(std::string(step.frame)))
            playerSprite_->setSpriteFrame(frame);
    }
    // Stored before endPickStroke, so that anything the call does to the animation is not
    // overwritten here.
    animationFrame_ = step.nextFrame;
    if (step.strokeEnded)
        endPickStroke();
}

void DelvixGame::updateMenuForPlayerPos()
{
    stage::log("updateMenuForPlayerPos");
    const TileCoord at{playerTileX_, playerTileY_};
    const PlaceRule& rule = placeRuleFor(grid_.getGID(at.x, at.y, MineLayer::Game), at);
    switch (rule.action) {
    case PlaceAction::ShowIcon:
        if (hud_)
            hud_->showEntranceMenu(rule.icon);
        break;
    // Health is refilled at every house level. Below the icon level an icon already on show is
    // left alone.
    case PlaceAction::AtHouse:
        state_.block.health = kFullHealth;
        if (hud_)
            hud_->updateHealth(kFullHealth);
        if (hud_ && ScoreUtil::instance().record().houseLevel >= kHouseIconLevel)
            hud_->showEntranceMenu(rule.icon);
        break;
    case PlaceAction::AtSaloon:
        // An empty backpack is skipped, or each visit would announce earnings of $0.
        if (!backpack_.empty())
            sellBackpack();
        if (hud_)
            hud_->showEntranceMenu(rule.icon);
        break;
    // Keeps whatever icon is on show, so a confirm here still acts on it.
    case PlaceAction::LeaveIcon:
        break;
    case PlaceAction::HideIcon:
        if (hud_)
            hud_->hideEntranceMenu();
        break;
    }
}

void DelvixGame::sellBackpack()
{
    // The value must be taken before the backpack is cleared.
    const int earned = backpackSaleValue(backpack_);
    backpack_.clear();
    showPutInBackpackAnimation(-1);

    showMessage(LanguageUtil::hbReplaceInt(translated("You have earned $%d"), earned), 1);

    state_.block.money += earned;
    // The HUD takes an unsigned amount; a balance of -5 is shown as 0 instead of wrapping round to
    // a huge number.
    if (hud_)
        hud_->updateMoney(static_cast<unsigned>(std::max(state_.block.money, 0)));
    state_.block.statMoneyEarned += earned;
    ScoreUtil::instance().record().stat(LifetimeStat::MoneyEarned) += earned;
}

// Moves the container so that its point p lies at the screen centre: with the centre at (400,
// 240), p = (1000, 300) puts the container at (-600, -60).
void DelvixGame::setViewPointCenter(stage::Vec2 p, bool instant)
{
    if (!mapContainer_)
        return;
    const stage::Vec2 target = screenCenter_ - p;
    if (instant) {
        mapContainer_->setPosition(target);
        return;
    }
    // Without this, the old glide and the new one would both be setting the container's position.
    mapContainer_->stopActionByTag(kCameraMoveTag);
    auto move = stage::MoveTo::create(kCameraMoveSeconds, target);
    move->setTag(kCameraMoveTag);
    mapContainer_->runAction(move);
}

void DelvixGame::setViewPointCenter(int column, int row, bool instant)
{
    setViewPointCenter(tileCentreInContainer({column, row}, {getTileWidth(), getTileHeight()}, {mapScale_, mapScale_}),
                       instant);
}

// Moves the miner to a tile with a short glide. For a distant tile, centre the view instantly
// first, as placePlayerAtStart does, since the frame step works from the container's position.
// Best depth and the entrance icon are not updated here.
void DelvixGame::setPlayerPos(int column, int row)
{
    playerTileX_ = column;
    playerTileY_ = row;
    setViewPointCenter(getPosForXY(column, row), false);
    revealMap(column, row, true);
    updateLight(false);
}

} // namespace delvix
