// The stage: the running scene and its stack, transitions, the visible size, the
// frame loop, and the engine services of the run (scheduler, actions, input, main queue).
#pragma once

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"

#include <cstdint>
#include <memory>

namespace stage {

class Scene;
class Scheduler;
class ActionManager;
class TouchDispatcher;
class KeyDispatcher;
class MainThreadQueue;
class Renderer;

class Stage {
public:
    /// The stage of the run; created on first use with no renderer (pure rule tests).
    static Stage& instance();

    Scheduler& scheduler();
    ActionManager& actionManager();
    TouchDispatcher& touchDispatcher();
    KeyDispatcher& keyDispatcher();
    MainThreadQueue& mainQueue();

    // Scenes ...
    // (the scene stack, runWithScene/pushScene/replaceScene/popScene, getRunningScene,
    //  getVisibleSize, setAnimationInterval, stop/startAnimation, mainLoop(dt), drawing
    //  through the installed Renderer, screenshots, frames drawn: see Stage.cpp's owner)
};

} // namespace stage
