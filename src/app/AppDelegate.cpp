// Launch and background handling of the application.
#include "app/AppDelegate.h"

#include "world/DelvixGame.h"

#include "stage/scene/Scene.h"
#include "stage/stage/Stage.h"

namespace delvix {

stage::RefPtr<stage::Scene> AppDelegate::createFirstScene()
{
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
