// The profile singleton's life, screen changes and device queries.
#include "app/ScoreUtil.h"

#include "app/profile/SettingsFile.h"
#include "l10n/moFileReader.h"

#include "stage/files/FileUtils.h"
#include "stage/scene/Scene.h"
#include "stage/stage/Stage.h"
#include "stage/stage/TransitionScene.h"

#include <memory>
#include <utility>

namespace delvix {

namespace {

// Keeps the run's single profile object in a slot that is filled on first use and can be emptied
// again, and maps type numbers and screen sizes through the header's tables. Both scene helpers
// end in showSceneRun, which picks the stage call. References obtained from instance() dangle once
// resetInstance() has run.
std::unique_ptr<ScoreUtil>& instanceSlot()
{
    static std::unique_ptr<ScoreUtil> slot;
    return slot;
}

} // namespace

// The writable path is read once, here; changing it later has no effect on this instance.
ScoreUtil::ScoreUtil() : profile_(settingsFilePath(stage::FileUtils::instance().writablePath()))
{
    profile_.startUp();
}

ScoreUtil& ScoreUtil::instance()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new ScoreUtil());  // the constructor is private to keep the instance single
    return *slot;
}

void ScoreUtil::resetInstance()
{
    instanceSlot().reset();
}

std::optional<stage::TransitionKind> ScoreUtil::transitionForType(int type)
{
    for (const TransitionTypeEntry& entry : kTransitionTypes) {
        if (entry.type == type)
            return entry.kind;
    }
    // Type 10, for example, has no row.
    return std::nullopt;
}

void ScoreUtil::showSceneRun(stage::RefPtr<stage::Scene> scene, bool replace, float /*duration*/, int type)
{
    if (!scene)
        return;
    // Starts as the bare scene and stays so when the type is unknown or no transition could be
    // created, so the screen still changes.
    stage::RefPtr<stage::Scene> shown = scene;
    if (const auto kind = transitionForType(type)) {
        if (auto transition = stage::TransitionScene::create(*kind, kSceneTransitionSeconds, scene))
            shown = transition;
    }
    auto& st = stage::Stage::instance();
    if (replace)
        st.replaceScene(std::move(shown));
    else
        st.pushScene(std::move(shown));
}

void ScoreUtil::showScene(stage::RefPtr<stage::Scene> scene, float duration, int type)
{
    showSceneRun(std::move(scene), false, duration, type);
}

void ScoreUtil::showSceneReplace(stage::RefPtr<stage::Scene> scene, float duration, int type)
{
    showSceneRun(std::move(scene), true, duration, type);
}

int ScoreUtil::resolutionIdFor(stage::Size size)
{
    for (const ResolutionEntry& entry : kResolutionIds) {
        // A size of 480 x 800 fails this test but passes the portrait one, giving id 1; 801 x 480
        // fails both in every row and gives -1.
        const bool landscape = size.width == entry.longSide && size.height == entry.shortSide;
        const bool portrait = size.width == entry.shortSide && size.height == entry.longSide;
        if (landscape || portrait)
            return entry.id;
    }
    return -1;
}

int ScoreUtil::getCurrentResId()
{
    return resolutionIdFor(stage::Stage::instance().getVisibleSize());
}

void ScoreUtil::replaceFirstString(std::string& text, std::string_view from, std::string_view to)
{
    if (const std::size_t at = text.find(from); at != std::string::npos)
        text.replace(at, from.size(), to);
}

void ScoreUtil::replaceAllStrings(std::string& text, const std::string& from, const std::string& to)
{
    moFileLib::replaceStr(text, from, to);
}

} // namespace delvix
