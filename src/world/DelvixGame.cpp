// The game scene's life: creation, the scene around it, the running-game pointer and sounds.
#include "world/DelvixGame.h"

#include "audio/SoundUtil.h"

#include "stage/scene/Scene.h"

namespace delvix {

namespace {

DelvixGame* runningGame = nullptr;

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
    SoundUtil::instance().play(key, 1);
}

} // namespace delvix
