// The miner's lamp in the game scene: the pulsing light mask, the darkness that fades in
// underground, and the fog that lifts around the miner or a map.
#include "world/DelvixGame.h"

#include "world/rules/LightRules.h"

#include "stage/actions/EaseInOut.h"
#include "stage/actions/FadeIn.h"
#include "stage/actions/FadeOut.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/scene/Sprite.h"

namespace delvix {

namespace {

constexpr int kTorchPulseTag = 33;
constexpr float kPulseHalfSeconds = 0.5F;

} // namespace

void DelvixGame::updateLightTorchEffect()
{
    if (!lightSprite_)
        return;
    const float s = torchScale(sx_, sy_, state_.block.lampLevel);
    lightSprite_->stopActionByTag(kTorchPulseTag);
    auto grow = stage::EaseInOut::create(stage::ScaleTo::create(kPulseHalfSeconds, 1.05F * s), 1.5F);
    auto shrink = stage::EaseInOut::create(stage::ScaleTo::create(kPulseHalfSeconds, 0.95F * s), 1.9F);
    auto pulse = stage::RepeatForever::create(stage::Sequence::create({grow, shrink}));
    pulse->setTag(kTorchPulseTag);
    lightSprite_->runAction(pulse);
}

void DelvixGame::updateLight(bool instant)
{
    if (!lightSprite_)
        return;
    const int background = grid_.getGID(playerTileX_, playerTileY_, MineLayer::Background);
    const LightFade fade = lightFadeFor(background, lightSprite_->getOpacity());
    if (fade == LightFade::None)
        return;
    const float d = lightFadeSeconds(instant);
    const auto fadeNode = [fade, d](stage::Node& node) {
        if (d <= 0)
            node.setOpacity(fade == LightFade::In ? 255 : 0);
        else if (fade == LightFade::In)
            node.runAction(stage::FadeIn::create(d));
        else
            node.runAction(stage::FadeOut::create(d));
    };
    fadeNode(*lightSprite_);
    // The two covers are the light mask's only children.
    for (const auto& cover : lightSprite_->getChildren())
        fadeNode(*cover);
}

void DelvixGame::revealMap(int x, int y, bool byLamp)
{
    // A map announces itself only where it lifts anything; the message goes before the fog.
    if (!byLamp && grid_.getGID(x, y, MineLayer::Background) == tile::kUnderground)
        showMessage(translated("Yau have revealed new part of the map"), 1);
    delvix::revealMap(grid_, x, y, byLamp, state_.block.lampLevel);
}

} // namespace delvix
