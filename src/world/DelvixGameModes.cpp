// The game scene's end of play and its sliding messages.
#include "world/DelvixGame.h"

#include "l10n/moFileReader.h"
#include "world/GameTextLabel.h"
#include "world/save/SlotFile.h"

#include "stage/actions/DelayTime.h"
#include "stage/actions/MoveTo.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/Sequence.h"

namespace delvix {

namespace {

constexpr int kMessageTag = 80;
constexpr int kDepthMessage = 80;
constexpr float kMessageFontSize = 30;
constexpr float kMessageStaySeconds = 2.0F;

/// Where a message kind slides to (a fraction of the screen height) and how long each slide takes.
struct MessageKind {
    float heightFraction;
    float slideSeconds;
};

constexpr MessageKind kMessageKinds[] = {
    {0.3F, 0.4F},   // 0: an important notice, higher up
    {0.15F, 0.3F},  // 1: an event report
};

} // namespace

std::string DelvixGame::translated(std::string_view key) const
{
    return moFileLib::moFileReaderSingleton::GetInstance()->Lookup(key);
}

void DelvixGame::showMessage(const std::string& text, int kind)
{
    while (getChildByTag(kMessageTag) != nullptr)
        removeChildByTag(kMessageTag);
    if (kind < 0 || kind >= static_cast<int>(std::size(kMessageKinds)))
        return;
    const MessageKind& k = kMessageKinds[kind];

    auto label = makeGameTextLabel(text, kMessageFontSize);
    label->setScaleX(sx_);
    label->setScaleY(sy_);
    label->setColor({255, 0, 0});
    const stage::Vec2 hidden{0.5F * winSize_.width, -0.3F * winSize_.height};
    const stage::Vec2 shown{0.5F * winSize_.width, k.heightFraction * winSize_.height};
    label->setPosition(hidden);
    label->runAction(stage::Sequence::create({
        stage::MoveTo::create(k.slideSeconds, shown),
        stage::DelayTime::create(kMessageStaySeconds),
        stage::MoveTo::create(k.slideSeconds, hidden),
        stage::RemoveSelf::create(),
    }));
    addChild(label, kDepthMessage, kMessageTag);
}

void DelvixGame::gameOver(const std::string& message, std::string_view soundName)
{
    paused_ = true;
    stopShakeMine();
    gameOver_ = true;
    saveLevel(kDeathSlot);
    playSound(soundName);
    showMessage(message, 1);
    gameState_ = kStateLoadAfterDeath;
    // HUD: the question "Do you want\nto load last\nsaved game?" (translated) comes with the
    // dialogs; its answer reloads slot 0 or leaves for the main menu.
}

} // namespace delvix
