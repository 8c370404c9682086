/*
 * Owns the engine services and drives them once per frame: queued work, timers and actions run
 * first, then a playing transition, the scene switch and drawing. Pushing, replacing and popping
 * edit stack_ alone; switchScenes later compares its top with running_ and makes the onExit,
 * cleanup and onEnter calls. Scenes taken off the stack wait in leaving_, which keeps them alive
 * until that switch.
 */
#include "stage/stage/Stage.h"

#include "stage/actions/ActionManager.h"
#include "stage/base/AffineTransform.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/input/KeyDispatcher.h"
#include "stage/input/TouchDispatcher.h"
#include "stage/render/RenderContext.h"
#include "stage/render/Renderer.h"
#include "stage/scene/Scene.h"
#include "stage/stage/TransitionScene.h"
#include "stage/time/Scheduler.h"

#include <algorithm>

namespace stage {

Stage& Stage::instance()
{
    static Stage stage;
    return stage;
}

Stage::Stage()
    : mainQueue_(std::make_unique<MainThreadQueue>()), scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()), touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keyDispatcher_(std::make_unique<KeyDispatcher>()), context_(std::make_unique<RenderContext>(nullptr, visibleSize_))
{
}

Stage::~Stage()
{
    // End the scenes while the services their nodes unregister from still exist.
    if (running_ && running_->isRunning()) running_->onExit();
    running_.reset();
    leaving_.clear();
    stack_.clear();
}

Scheduler& Stage::scheduler() { return *scheduler_; }
ActionManager& Stage::actionManager() { return *actionManager_; }
TouchDispatcher& Stage::touchDispatcher() { return *touchDispatcher_; }
KeyDispatcher& Stage::keyDispatcher() { return *keyDispatcher_; }
MainThreadQueue& Stage::mainQueue() { return *mainQueue_; }

// --- scenes ---------------------------------------------------------------------------------

void Stage::runWithScene(RefPtr<Scene> scene)
{
    if (!scene) return;
    if (!stack_.empty()) {
        replaceScene(std::move(scene));
        return;
    }
    stack_.push_back(std::move(scene));
    switchScenes();
}

void Stage::pushScene(RefPtr<Scene> scene)
{
    if (scene) stack_.push_back(std::move(scene));
}

void Stage::replaceScene(RefPtr<Scene> scene)
{
    if (!scene) return;
    if (stack_.empty()) {
        stack_.push_back(std::move(scene));
        return;
    }
    leaving_.push_back(std::move(stack_.back()));
    stack_.back() = std::move(scene);
}

void Stage::popScene()
{
    if (stack_.size() < 2) return;
    leaving_.push_back(std::move(stack_.back()));
    stack_.pop_back();
}

void Stage::leave(const RefPtr<Scene>& scene)
{
    if (scene->isRunning()) scene->onExit();
    // A scene covered by pushScene is still on the stack, so it gets onExit alone and can be
    // entered again when the scenes above it are popped.
    if (std::find(stack_.begin(), stack_.end(), scene) == stack_.end()) scene->cleanup();
}

void Stage::switchScenes()
{
    RefPtr<Scene> next = stack_.empty() ? RefPtr<Scene>() : stack_.back();
    if (next == running_) {
        // The top is unchanged, for example after a push and a pop within one frame: the pushed
        // scene was never entered, so its reference is simply dropped.
        leaving_.clear();
        return;
    }
    RefPtr<Scene> previous = std::move(running_);
    if (previous) leave(previous);
    running_ = next;
    // The previous scene has already had onExit, yet the transition keeps a reference to it so
    // that it can still be drawn.
    if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) transition->setOutgoing(previous);
    if (next && !next->isRunning()) next->onEnter();
    leaving_.clear();
}

void Stage::finishTransition()
{
    auto* transition = dynamic_cast<TransitionScene*>(running_.get());
    if (!transition || !transition->isDone()) return;
    // The assignments to *slot and running_ below may release the other references, so this one
    // keeps the raw transition pointer valid to the end.
    const RefPtr<Scene> keep = running_;
    // Handing over first empties the transition, so its onExit below leaves the incoming scene
    // running and no second onEnter follows.
    RefPtr<Scene> incoming = transition->handOver();
    const auto slot = std::find(stack_.begin(), stack_.end(), keep);
    if (slot != stack_.end()) *slot = incoming;
    transition->onExit();
    transition->cleanup();
    running_ = incoming;
    if (running_ && !running_->isRunning()) running_->onEnter();
}

void Stage::reset()
{
    // stack_ is still filled during these calls, so leave skips cleanup for scenes it holds; the
    // loop over the moved-out stack does that.
    for (auto& scene : leaving_) leave(scene);
    if (running_) leave(running_);
    running_.reset();
    leaving_.clear();
    auto stack = std::move(stack_);
    stack_.clear();
    for (auto& scene : stack) scene->cleanup();
    stack.clear();
    visibleSize_ = {800, 480};
    animationInterval_ = 1.0 / 60;
    animating_ = true;
    frames_ = 0;
    renderer_ = nullptr;
    clearColor_ = {0, 0, 0, 255};
}

// --- frames ---------------------------------------------------------------------------------

void Stage::mainLoop(float dt)
{
    if (!animating_) return;
    mainQueue_->drain();
    scheduler_->update(dt);
    actionManager_->update(dt);
    if (auto* transition = dynamic_cast<TransitionScene*>(running_.get())) {
        transition->advance(dt);
        // A scene change asked for meanwhile wins over the transition's own end.
        if (!stack_.empty() && stack_.back() == running_) finishTransition();
    }
    // Switching after the updates lets a change requested by a timer or action show in this same
    // frame.
    switchScenes();
    drawFrame();
    ++frames_;
}

void Stage::renderScene()
{
    // Callers must have checked renderer_ for null. They also call endFrame, which lets screenshot
    // save the picture in between.
    context_->configure(renderer_, visibleSize_);
    renderer_->beginFrame(clearColor_);
    if (running_) running_->visit(*context_, AffineTransform::identity(), 255);
    context_->flush();
}

void Stage::drawFrame()
{
    if (!renderer_) return;
    renderScene();
    renderer_->endFrame();
}

bool Stage::screenshot(const std::string& path, std::string* error)
{
    if (!renderer_) {
        if (error) *error = path + ": no renderer to draw with";
        return false;
    }
    renderScene();
    std::string why;
    // Saving comes after the flush and before endFrame, which runs even when saving fails so that
    // the frame begun in renderScene is closed.
    const bool saved = renderer_->saveFrame(path, &why);
    renderer_->endFrame();
    if (!saved) {
        log("screenshot failed: " + why);
        if (error) *error = why;
    }
    return saved;
}

} // namespace stage
