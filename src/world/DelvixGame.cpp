// The game scene's life: creation, the scene around it, the running-game pointer and sounds.
#include "world/DelvixGame.h"

#include "app/ScoreUtil.h"

#include "stage/audio/AudioPlayer.h"
#include "stage/scene/Scene.h"

#include <array>
#include <string>

namespace delvix {

namespace {

DelvixGame* runningGame = nullptr;

/// A sound key and its effect file.
struct SoundFile {
    std::string_view key;
    const char* file;
};

// The effects the scene plays so far; the game's sound table replaces this when it exists.
constexpr std::array<SoundFile, 6> kSceneSounds{{
    {"DIRT", "sound/dirt.wav"},
    {"ROCK", "sound/rock.wav"},
    {"HOLE", "sound/hole.wav"},
    {"FOUND", "sound/found.wav"},
    {"ALARM", "sound/alarm.wav"},
    {"END_LEVEL", "sound/end_level.wav"},
}};

} // namespace

DelvixGame* tmpGame()
{
    return runningGame;
}

DelvixGame::DelvixGame() = default;

DelvixGame::~DelvixGame()
{
    grid_.setObserver(nullptr);
    // Other classes reach the game through this pointer; it must not outlive the game.
    if (runningGame == this)
        runningGame = nullptr;
}

stage::RefPtr<DelvixGame> DelvixGame::create()
{
    auto game = stage::makeRef<DelvixGame>();
    if (!game->init())
        return nullptr;
    return game;
}

stage::RefPtr<stage::Scene> DelvixGame::scene()
{
    auto game = create();
    if (!game)
        return nullptr;
    auto scene = stage::Scene::create();
    scene->addChild(game);
    return scene;
}

void DelvixGame::becomeRunningGame()
{
    runningGame = this;
}

void DelvixGame::playSound(std::string_view key)
{
    if (ScoreUtil::instance().record().effectsVolume < 1)
        return;
    for (const SoundFile& sound : kSceneSounds) {
        if (sound.key == key) {
            stage::AudioPlayer::current().playEffect(sound.file, 1.0F);
            return;
        }
    }
}

} // namespace delvix
