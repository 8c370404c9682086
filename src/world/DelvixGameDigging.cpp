// Digging and collecting in the game scene: starting and retargeting a dig, the crack stages
// and their stamina, and what a removed tile yields.
#include "world/DelvixGame.h"

#include "app/ScoreUtil.h"
#include "l10n/LanguageUtil.h"
#include "services/GoogleAnalytics.h"
#include "world/GameHudView.h"
#include "world/GameTextLabel.h"
#include "world/catalog/OreTable.h"
#include "world/rules/DigRules.h"
#include "world/rules/Stamina.h"
#include "world/rules/TileCollect.h"

#include "stage/actions/MoveTo.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/Sequence.h"

#include <string>

namespace delvix {

namespace {

// Runs a dig as a timed stroke against one tile. startDig picks the target and schedules
// digUpdate, which counts the time down, draws crack stages on the Front layer and charges stamina
// through decHealth. When the time is used up, processTileDig works out the yield and empties the
// cell. The steps share isDigging_, the target tile and digCooldown_, which must run down before
// another stroke may begin.
constexpr int kAnimationPick = 2;
constexpr int kDepthFlyingName = 70;
constexpr float kFlyingNameFontSize = 30;
constexpr float kFlyingNameSeconds = 0.8F;

} // namespace

// The tile's own kind plays no part: pickaxe level, the miner's current row (not the target's) and
// the grid height set the time. The delvix:: prefix is needed because this member hides the free
// function of the same name.
float DelvixGame::getDigTime(int /*tileGid*/) const
{
    return delvix::getDigTime(state_.block.pickaxeLevel, playerTileY_, grid_.height());
}

int DelvixGame::getBackpackCapacity() const
{
    return delvix::getBackpackCapacity(state_.block.cartLevel);
}

// Meant to be called repeatedly: asking again for the tile already being dug changes nothing but
// the cooldown, so progress is kept. A different tile restarts the clock without a second DIRT
// sound.
void DelvixGame::startDig(int x, int y, int direction, float dt)
{
    const int here = grid_.getGID(playerTileX_, playerTileY_, MineLayer::Game);
    const int target = grid_.getGID(x, y, MineLayer::Game);
    const int background = grid_.getGID(x, y, MineLayer::Background);
    // Counted down before the refusal check, so refused calls also bring the next allowed stroke
    // closer.
    digCooldown_ -= dt;
    if (digRefusal(here, target, background, digCooldown_) != DigRefusal::Allowed)
        return;

    if (isDigging_ && x == digTileX_ && y == digTileY_)
        return;
    const bool newStroke = !isDigging_;
    isDigging_ = true;
    digTimeTotal_ = getDigTime(target);
    digTimeLeft_ = digTimeTotal_;
    digDirection_ = direction;
    digTileX_ = x;
    digTileY_ = y;
    if (newStroke)
        playSound("DIRT");

    // Cracks left by an earlier, abandoned stroke are still on the Front layer and shorten this
    // one. The total stays uncut, since crackStageFor measures progress against it.
    digTimeLeft_ -= crackBonus(grid_.getGID(x, y, MineLayer::Front), digTimeTotal_);

    animationKind_ = kAnimationPick;
    animationFrame_ = 0;
    updateMenuForPlayerPos();
    schedule([this](float elapsed) { digUpdate(elapsed); }, timer::kDigUpdate, kDigUpdateInterval);
}

void DelvixGame::digUpdate(float elapsed)
{
    // The timer stays scheduled while paused or out of play mode, and no time is taken off, so the
    // stroke resumes where it stood.
    if (gameMode_ != kModePlay || paused_)
        return;
    if (!isDigging_) {
        unschedule(timer::kDigUpdate);
        return;
    }
    digTimeLeft_ -= elapsed;
    if (digTimeLeft_ > 0) {
        const int stage = crackStageFor(digTimeTotal_, digTimeLeft_);
        // Stamina is charged when the drawn stage changes, not on each tick; a tick that yields
        // the same stage costs nothing.
        if (grid_.getGID(digTileX_, digTileY_, MineLayer::Front) != stage) {
            grid_.setGID(stage, digTileX_, digTileY_, MineLayer::Front);
            decHealth();
        }
        return;
    }
    isDigging_ = false;
    digCooldown_ = kDigCooldownAfterStroke;
    unschedule(timer::kDigUpdate);
    processTileDig(digTileX_, digTileY_, true);
}

// Only drops the flag. The timer removes itself on its next running tick in digUpdate, and the
// cracks stay on the tile for startDig to credit later.
void DelvixGame::endPickStroke()
{
    isDigging_ = false;
    digCooldown_ = kDigCooldownAfterStroke;
}

void DelvixGame::processTileDig(int x, int y, bool announce)
{
    // Read before the cell is emptied below, as the yield, the name and the flying label all
    // depend on it.
    const int gid = grid_.getGID(x, y, MineLayer::Game);
    ProfileRecord& profile = ScoreUtil::instance().record();
    backpack_.reserve(kMaxBackpackCapacity);  // collecting never allocates after the first piece
    const CollectOutcome out = collectTile(gid, state_.oreDiscovered, backpack_, getBackpackCapacity());

    switch (out.kind) {
    case CollectKind::Earth:
        state_.block.statEarthDug += 1;
        profile.stat(LifetimeStat::EarthDug) += 1;
        break;
    case CollectKind::MapPiece:
        revealMap(x, y, false);
        break;
    case CollectKind::Ore:
        state_.block.statOresDug += 1;
        profile.stat(LifetimeStat::OresDug) += 1;
        if (out.finalGemFound) {
            GoogleAnalytics::instance().postEvent("game", "BigDiamondFound", "", "");
            playSound("END_LEVEL");
            gameState_ = kStateMessageChain;
            tutorialStep_ = -1;
            // HUD: the congratulation "Congratulations!\nYou have just completed a great
            // game!!!\n\nYou can continue to play if you like" (translated) with an Ok button.
        }
        if (out.announceWorth) {
            std::string text = translated("You have discovered a %s worth %d!");
            text = LanguageUtil::hbReplaceString(text, OreTable::instance().name(gid));
            text = LanguageUtil::hbReplaceInt(text, out.worth);
            showMessage(text, 1);
        }
        if (out.firstDiscovery)
            playSound("FOUND");
        if (out.stored)
            showPutInBackpackAnimation(gid);
        if (out.backpackFull)
            showMessage(translated("Backpack is full!"), 0);
        break;
    }

    // Runs for every outcome, so an ore tile disappears even when the backpack is full. This is
    // the rule-aware setGid, which can raise the rock alarm, whereas the crack is wiped with a
    // plain grid write.
    setGid(x, y, tile::kEmpty, "game", announce);
    grid_.setGID(tile::kNoCrack, x, y, MineLayer::Front);
}

// Refreshes the free space on the HUD, capacity minus pieces held: 10 places with 7 pieces shows
// 3. A gid of -1 stops there, which suits purchases that have no ore to fly.
void DelvixGame::showPutInBackpackAnimation(int gid)
{
    if (hud_)
        hud_->updateBackpackCapacity(getBackpackCapacity() - static_cast<int>(backpack_.size()));
    if (gid == -1)
        return;
    auto label = makeGameTextLabel(OreTable::instance().name(gid), kFlyingNameFontSize);
    label->setScaleX(sx_);
    label->setScaleY(sy_);
    label->setPosition(screenCenter_);
    label->runAction(stage::Sequence::create({
        stage::MoveTo::create(kFlyingNameSeconds, {0.1F * winSize_.width, 0.1F * winSize_.height}),
        stage::RemoveSelf::create(),
    }));
    addChild(label, kDepthFlyingName);
}

void DelvixGame::decHealth()
{
    // The rule lowers the health in place and reports whether it ran out; the HUD is refreshed
    // afterwards in both cases.
    const bool exhausted = delvix::decHealth(state_.block.health);
    if (exhausted)
        gameOver(translated("You have lost all of your stamina!!!"), "END_LEVEL");
    if (hud_)
        hud_->updateHealth(state_.block.health);
}

} // namespace delvix
