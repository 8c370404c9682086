// The application object: what the host calls at launch and when the app goes to the
// background or comes back.
#pragma once

#include "stage/base/Ref.h"

namespace stage {
class Scene;
}

namespace delvix {

/// The drawing surface the game asks the host for.
struct SurfaceAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisampling = 0;  ///< samples; 0 is none
    friend bool operator==(const SurfaceAttributes&, const SurfaceAttributes&) = default;
};

class AppDelegate {
public:
    /// The title of the window or view the host creates for the game.
    static constexpr const char* kTitle = "Delvix";
    /// 60 frames a second.
    static constexpr double kFrameInterval = 0.016666668;

    AppDelegate() = default;

    /// Asked before the drawing surface is created.
    [[nodiscard]] SurfaceAttributes surfaceAttributes() const { return {}; }
    /// The host has a surface and the stage its visible size: sets the frame interval and
    /// starts the stage on the first screen. True when a first screen could be made.
    bool applicationDidFinishLaunching();
    /// The app went to the background: only the frame loop stops.
    void applicationDidEnterBackground();
    /// The app is back: the frame loop runs again.
    void applicationWillEnterForeground();

    /// The first screen of the program (the game scene, until the main menu exists).
    [[nodiscard]] static stage::RefPtr<stage::Scene> createFirstScene();
};

} // namespace delvix
