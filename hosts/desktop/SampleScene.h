// The scene the desktop program opens until the game has its first screen: an earthy
// backdrop and a lamp-yellow marker that follows the finger and steps with the keys, so a
// window, a script or a recording can be seen to work.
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

    static stage::RefPtr<SampleScene> create();
    SampleScene();

    void onEnter() override;

    /// The marker's centre in scene points.
    [[nodiscard]] stage::Vec2 markerCentre() const;

private:
    stage::LayerColor* marker_ = nullptr; // owned as a child
};

} // namespace desktop
