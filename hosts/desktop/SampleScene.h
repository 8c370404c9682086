// The scene the desktop program opens until the game has its first screen: an earthy
// backdrop with the surface art, and a lamp-yellow marker that follows the finger and steps
// with the keys, so that a window, a script or a recording can be seen to work.
#pragma once

#include "stage/base/Color.h"
#include "stage/scene/Scene.h"

namespace stage {
class LayerColor;
}

namespace desktop {

class SampleScene : public stage::Scene {
public:
    static constexpr stage::Color4B kBackdrop{92, 58, 34, 255};
    static constexpr stage::Color4B kGround{58, 36, 22, 255};
    static constexpr stage::Color3B kMarker{246, 196, 72};
    /// The marker's colour while enter or the d-pad centre toggles it.
    static constexpr stage::Color3B kMarkerLit{250, 240, 210};
    /// Side of the square marker and the step of one key press, in points.
    static constexpr float kMarkerSide = 40.0f;
    /// Shares of the screen height: the ground strip at the bottom, the sky at the top, the
    /// buildings standing on the ground.
    static constexpr float kGroundShare = 0.1f;
    static constexpr float kSkyShare = 0.35f;
    static constexpr float kBuildingShare = 0.3f;

    static stage::RefPtr<SampleScene> create();
    SampleScene();

    void onEnter() override;

    /// The marker's centre in scene points.
    [[nodiscard]] stage::Vec2 markerCentre() const;

private:
    stage::LayerColor* marker_ = nullptr; // owned as a child
};

} // namespace desktop
