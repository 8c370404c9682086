// The game layer's touches and keys: touch-region steering in play, dragging in the map view,
// and the held-key tables the frame step reads.
#include "world/DelvixGame.h"

#include "world/rules/Steering.h"

#include "stage/input/KeyDispatcher.h"
#include "stage/input/KeyListener.h"
#include "stage/input/Touch.h"
#include "stage/input/TouchDispatcher.h"
#include "stage/input/TouchListener.h"
#include "stage/stage/Stage.h"

namespace delvix {

namespace {
/// In the map view the right edge belongs to the buttons above the map.
constexpr float kMapViewTouchLimit = 0.9F;
} // namespace

void DelvixGame::listenForInput()
{
    auto touches = stage::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](const stage::Touch& t) { return onTouchBegan(t); };
    touches->onTouchMoved = [this](const stage::Touch& t) { onTouchMoved(t); };
    touches->onTouchEnded = [this](const stage::Touch& t) { onTouchEnded(t); };
    touches->onTouchCancelled = [this](const stage::Touch& t) { onTouchCancelled(t); };
    stage::Stage::instance().touchDispatcher().addListener(touches, this);

    auto keys = stage::KeyListener::create();
    keys->onKeyPressed = [this](stage::KeyCode code) { onKeyPressed(code); };
    keys->onKeyReleased = [this](stage::KeyCode code) { onKeyReleased(code); };
    stage::Stage::instance().keyDispatcher().addListener(keys, this);
}

void DelvixGame::touchHandler(const stage::Touch& touch)
{
    touchVector_ = steerFromTouch(touch.getLocation(), winSize_, touchVector_);
}

bool DelvixGame::onTouchBegan(const stage::Touch& touch)
{
    if (gameMode_ == kModePlay) {
        touchHandler(touch);
        return true;
    }
    if (gameMode_ == kModeMapView)
        return touch.getLocation().x <= kMapViewTouchLimit * winSize_.width;
    return false;
}

void DelvixGame::onTouchMoved(const stage::Touch& touch)
{
    if (gameMode_ == kModePlay) {
        touchHandler(touch);
    } else if (gameMode_ == kModeMapView && mapContainer_) {
        mapContainer_->setPosition(mapContainer_->getPosition() + touch.getDelta());
    }
}

void DelvixGame::onTouchEnded(const stage::Touch& /*touch*/) { touchVector_ = {}; }

void DelvixGame::onTouchCancelled(const stage::Touch& /*touch*/) { touchVector_ = {}; }

void DelvixGame::onKeyPressed(stage::KeyCode code) { keys_.press(code); }

void DelvixGame::onKeyReleased(stage::KeyCode code)
{
    // The back key's exit question comes with the game's dialogs; it runs before the release.
    keys_.release(code);
}

} // namespace delvix
