// The stand-in first scene of the desktop program.
#include "desktop/SampleScene.h"

#include "stage/input/KeyDispatcher.h"
#include "stage/input/TouchDispatcher.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Sprite.h"
#include "stage/stage/Stage.h"

#include <utility>

namespace desktop {

// Builds a fixed picture in the constructor with a movable marker on top, then hooks the marker to
// input once the scene is entered. The touch callbacks put the marker at the finger, and the key
// callback steps it or switches its colour. All of them work through marker_, which the
// constructor sets, and keep no other state: position and colour live in the marker itself.
stage::RefPtr<SampleScene> SampleScene::create() { return stage::makeRef<SampleScene>(); }

SampleScene::SampleScene()
{
    const stage::Size size = getContentSize();
    addChild(stage::LayerColor::create(kBackdrop), 0);
    addChild(stage::LayerColor::create(kGround, size.width, size.height * kGroundShare), 1);
    // The surface art when the assets have it; a missing picture is logged and left empty.
    auto sky = stage::Sprite::create("images/bg_sky.png");
    // A picture that failed to load has width 0, and the check keeps it out of the divisions
    // below.
    if (sky->getContentSize().width > 0) {
        const stage::Size pic = sky->getContentSize();
        // The anchor at the top centre hangs the sky from the upper edge. Width and height are
        // scaled separately, so the picture is stretched to fill its strip, 268.8 points high at a
        // scene height of 768.
        sky->setAnchorPoint(stage::Vec2(0.5f, 1.0f));
        sky->setPosition(size.width / 2, size.height);
        sky->setScaleX(size.width / pic.width);
        sky->setScaleY(size.height * kSkyShare / pic.height);
    }
    addChild(sky, 1);
    const float ground = size.height * kGroundShare;
    const std::pair<const char*, float> buildings[] = {{"images/saloon/obj_saloon_hi.png", 0.3f},
                                                       {"images/bank/obj_bank_hi.png", 0.7f}};
    for (const auto& [file, x] : buildings) {
        auto building = stage::Sprite::create(file);
        building->setAnchorPoint(stage::Vec2(0.5f, 0.0f));
        building->setPosition(size.width * x, ground);
        const float h = building->getContentSize().height;
        // One factor for both axes keeps the building's proportions: at a scene height of 768 it
        // stands 230.4 points tall.
        if (h > 0)
            building->setScale(size.height * kBuildingShare / h);
        addChild(building, 1);
    }

    auto marker = stage::LayerColor::create({kMarker.r, kMarker.g, kMarker.b, 255}, kMarkerSide, kMarkerSide);
    marker->setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    marker->setPosition(size.width / 2, size.height / 2);
    marker_ = marker.get();
    addChild(marker, 2);
}

stage::Vec2 SampleScene::markerCentre() const { return marker_->getPosition(); }

void SampleScene::onEnter()
{
    stage::Scene::onEnter();
    auto& st = stage::Stage::instance();

    auto touch = stage::TouchListener::create();
    // The callbacks capture this, so they must not be called after the scene is gone.
    touch->onTouchBegan = [this](const stage::Touch& t) {
        marker_->setPosition(t.getLocation());
        return true;
    };
    touch->onTouchMoved = [this](const stage::Touch& t) { marker_->setPosition(t.getLocation()); };
    st.touchDispatcher().addListener(touch, this);

    auto keys = stage::KeyListener::create();
    keys->onKeyPressed = [this](stage::KeyCode code) {
        stage::Vec2 p = marker_->getPosition();
        switch (code) {
        case stage::KeyCode::left:
        case stage::KeyCode::dpadLeft: p.x -= kMarkerSide; break;
        case stage::KeyCode::right:
        case stage::KeyCode::dpadRight: p.x += kMarkerSide; break;
        case stage::KeyCode::up:
        case stage::KeyCode::dpadUp: p.y += kMarkerSide; break;
        case stage::KeyCode::down:
        case stage::KeyCode::dpadDown: p.y -= kMarkerSide; break;
        case stage::KeyCode::enter:
        case stage::KeyCode::dpadCenter: {
            const stage::Color3B c = marker_->getColor();
            // The colour itself is the toggle state: lit goes back to kMarker, any other colour
            // becomes kMarkerLit.
            const bool lit = c.r == kMarkerLit.r && c.g == kMarkerLit.g && c.b == kMarkerLit.b;
            marker_->setColor(lit ? kMarker : kMarkerLit);
            break;
        }
        case stage::KeyCode::back: break;
        }
        marker_->setPosition(p);
    };
    st.keyDispatcher().addListener(keys, this);
}

} // namespace desktop
