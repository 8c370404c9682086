// The stage: the running scene and its stack, transitions, the visible size, the
// frame loop, and the engine services of the run (scheduler, actions, input, main queue).
#pragma once

#include "stage/base/Color.h"
#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stage {

class Scene;
class Scheduler;
class ActionManager;
class TouchDispatcher;
class KeyDispatcher;
class MainThreadQueue;
class Renderer;
class RenderContext;
class TransitionScene;

class Stage {
public:
    /// The stage of the run; created on first use with no renderer (pure rule tests).
    static Stage& instance();
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Scheduler& scheduler();
    ActionManager& actionManager();
    TouchDispatcher& touchDispatcher();
    KeyDispatcher& keyDispatcher();
    MainThreadQueue& mainQueue();

    // --- scenes ---------------------------------------------------------------------------
    // Changes take effect at the next frame's scene switch (runWithScene on an empty stage at
    // once): the scene that stops showing gets onExit (and, when it left the stack, cleanup),
    // the one that starts showing gets onEnter. A transition shows as the running scene for
    // its whole duration, then hands over to the scene it wraps.

    /// Starts the first scene; on a stage that already runs one, acts as replaceScene.
    void runWithScene(RefPtr<Scene> scene);
    /// Puts a scene on top of the stack; the one below waits, paused.
    void pushScene(RefPtr<Scene> scene);
    /// Swaps the top of the stack for `scene`.
    void replaceScene(RefPtr<Scene> scene);
    /// Drops the top scene; the one below shows again. The last scene is never popped.
    void popScene();
    /// The scene being shown (a transition while one plays), or null.
    [[nodiscard]] Scene* getRunningScene() const { return running_.get(); }
    [[nodiscard]] std::size_t sceneStackSize() const { return stack_.size(); }
    /// Ends every scene and empties the stack; restores the default size, interval and state.
    void reset();

    // --- screen and frames ----------------------------------------------------------------
    /// The size of the screen in points (what layers and scenes take as their size).
    void setVisibleSize(Size points) { visibleSize_ = points; }
    [[nodiscard]] Size getVisibleSize() const { return visibleSize_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    [[nodiscard]] double getAnimationInterval() const { return animationInterval_; }
    /// While stopped, mainLoop does nothing (the app is in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    [[nodiscard]] bool isAnimating() const { return animating_; }

    /// One frame: the main-thread queue, timers, actions, transitions, scene switch, drawing.
    void mainLoop(float dt);
    [[nodiscard]] std::uint64_t getTotalFrames() const { return frames_; }

    /// Draws through `renderer` (borrowed; null: nothing is drawn).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    [[nodiscard]] Renderer* getRenderer() const { return renderer_; }
    void setClearColor(Color4B c) { clearColor_ = c; }

    /// Draws the running scene again and writes it as a PNG file. False when there is no
    /// renderer able to, or the file cannot be written; `error` says why.
    [[nodiscard]] bool screenshot(const std::string& path, std::string* error = nullptr);

private:
    Stage();
    void switchScenes();
    void finishTransition();
    void drawFrame();
    void renderScene();
    void leave(const RefPtr<Scene>& scene);

    std::unique_ptr<MainThreadQueue> mainQueue_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeyDispatcher> keyDispatcher_;
    std::unique_ptr<RenderContext> context_;

    Renderer* renderer_ = nullptr;
    Size visibleSize_{800, 480};
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    std::uint64_t frames_ = 0;
    Color4B clearColor_{0, 0, 0, 255};

    // Scenes last, so that they die while the services they talk to still live.
    std::vector<RefPtr<Scene>> stack_;
    std::vector<RefPtr<Scene>> leaving_;  // taken off the stack, not yet switched away from
    RefPtr<Scene> running_;
};

} // namespace stage
