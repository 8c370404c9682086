// Launch and background handling of the application.
#include "app/AppDelegate.h"

#include "app/ScoreUtil.h"
#include "l10n/LanguageUtil.h"
#include "world/DelvixGame.h"
#include "world/save/SlotFile.h"

#include "stage/scene/Scene.h"
#include "stage/stage/Stage.h"

namespace delvix {

stage::RefPtr<stage::Scene> AppDelegate::createFirstScene()
{
    // The main menu will load the start-up language as it builds its buttons; until it
    // exists the first screen does, so that the game's texts are in that language.
    LanguageUtil::instance().loadCurrLanguage();
    // Until a main menu offers the choice, the saved game is continued when there is one
    // and a new mine is dug otherwise (continuing nothing would show the unfilled maps).
    const bool saved = haveSaveGame(DelvixGame::slotPath(kPlayerSlot));
    ScoreUtil::instance().profile().setNewGameRequested(saved ? 0 : 1);
    return DelvixGame::scene();
}

bool AppDelegate::applicationDidFinishLaunching()
{
    auto& st = stage::Stage::instance();
    st.setAnimationInterval(kFrameInterval);
    auto first = createFirstScene();
    if (!first)
        return false;
    st.runWithScene(std::move(first));
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    stage::Stage::instance().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground()
{
    stage::Stage::instance().startAnimation();
}

} // namespace delvix
