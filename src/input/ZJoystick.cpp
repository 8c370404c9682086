// The thumbstick's touches, thumb placement and published velocity.
#include "input/ZJoystick.h"

#include "stage/actions/FadeIn.h"
#include "stage/actions/FadeOut.h"
#include "stage/files/AssetFailures.h"
#include "stage/input/Touch.h"
#include "stage/input/TouchDispatcher.h"
#include "stage/scene/TextureCache.h"
#include "stage/stage/Stage.h"

namespace delvix {

namespace {

// Turns one touch on a ring picture into a velocity vector. A touch that begins close enough to
// the ring is claimed, moves update a clamped offset and the thumb's place, and a scheduled update
// publishes that offset as velocity. Ending or cancelling the touch takes the same path back to
// rest. Touch positions are converted to the parent's space first, because the ring's own position
// is expressed there.
constexpr const char* kUpdateKey = "ZJoystick::updateVelocity";
/// Tag of the thumb's running fade, so that a new grab or release replaces it.
constexpr int kThumbFadeTag = 61;
/// Where the thumb waits, out of sight, until the first grab.
constexpr stage::Vec2 kThumbParking{-200, -200};

// A failed load is reported and comes back as null, so callers have to cope without the picture.
stage::RefPtr<stage::Texture> loadTexture(const std::string& file)
{
    std::string error;
    auto texture = stage::TextureCache::instance().addImage(file, &error);
    if (!texture)
        stage::reportAssetFailure(error);
    return texture;
}

} // namespace

stage::RefPtr<ZJoystick> ZJoystick::joystickNormalSpriteFile(const std::string& activeFile,
                                                              const std::string& idleFile,
                                                              const std::string& thumbFile)
{
    auto joystick = stage::makeRef<ZJoystick>();
    if (!joystick->initWithFile(idleFile))
        return nullptr;
    // The idle picture is kept because a grab may replace the sprite's texture and letGo has to
    // put it back.
    joystick->idleTexture_ = stage::RefPtr<stage::Texture>(joystick->getTexture());
    // This one is optional: if it fails to load, a grab simply keeps the idle picture.
    joystick->activeTexture_ = loadTexture(activeFile);
    joystick->thumbFile_ = thumbFile;
    return joystick;
}

ZJoystick* ZJoystick::findIn(const stage::Node& layer)
{
    // The cast also gives null when there is no such child or the tagged child is of another type.
    return dynamic_cast<ZJoystick*>(layer.getChildByTag(kTag));
}

ZJoystick::ZJoystick() = default;

void ZJoystick::onEnter()
{
    Sprite::onEnter();
    // Listener and thumb are created once and reused, since this method runs again each time the
    // node re-enters a scene.
    if (!listener_) {
        listener_ = stage::TouchListener::create();
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](const stage::Touch& t) { return onTouchBegan(t); };
        listener_->onTouchMoved = [this](const stage::Touch& t) { onTouchMoved(t); };
        listener_->onTouchEnded = [this](const stage::Touch& t) { onTouchEnded(t); };
        listener_->onTouchCancelled = [this](const stage::Touch& t) { onTouchCancelled(t); };
    }
    // A cleanup (removal from the scene) unregisters it; coming back registers it again.
    if (!listener_->getNode())
        stage::Stage::instance().touchDispatcher().addListener(listener_, this);

    if (!thumb_) {
        auto thumb = stage::Sprite::create(thumbFile_);
        thumb->setPosition(kThumbParking);
        thumb->setOpacity(0);
        addChild(thumb, getZOrder() + 1);
        thumb_ = thumb.get();
    }
}

bool ZJoystick::onTouchBegan(const stage::Touch& touch)
{
    // Cleared even when the touch is then declined. After a grab it stays zero until the first
    // scheduled update.
    velocity_ = {};
    if (touchActive_ || disabled_)
        return false;
    // Returning false leaves the touch unclaimed. The distance is measured from the ring's
    // position, and a touch exactly at the grab radius still counts.
    const stage::Vec2 location = toParentSpace(touch.getLocation());
    if (location.distance(getPosition()) > grabRadius_)
        return false;

    touchActive_ = true;
    if (activeTexture_)
        setTexture(activeTexture_);
    followFinger(location);
    fadeThumb(true);
    updating_ = true;
    schedule([this](float elapsed) { updateVelocity(elapsed); }, kUpdateKey);
    return true;
}

void ZJoystick::onTouchMoved(const stage::Touch& touch)
{
    if (!touchActive_)
        return;
    followFinger(toParentSpace(touch.getLocation()));
}

void ZJoystick::onTouchEnded(const stage::Touch& /*touch*/) { letGo(); }

void ZJoystick::onTouchCancelled(const stage::Touch& /*touch*/) { letGo(); }

void ZJoystick::updateVelocity(float /*elapsed*/)
{
    // While hidden, the last published velocity stays as it was.
    if (!isVisible())
        return;
    // The offset is never longer than the thumb radius, so the velocity's length is at most 1,
    // apart from rounding.
    velocity_ = {offset_.x / thumbRadius_, offset_.y / thumbRadius_};
}

void ZJoystick::followFinger(stage::Vec2 location)
{
    offset_ = location - getPosition();
    const float d = offset_.length();
    // Scaling the vector keeps its direction on every axis, straight up and down included.
    if (d > thumbRadius_)
        offset_ = offset_ * (thumbRadius_ / d);
    if (!thumb_)
        return;
    const stage::Size ring = getContentSize();
    // The thumb is a child of the ring, so its place counts from the ring's corner in unscaled
    // units. Dividing by the scale cancels the ring's own scaling: at scale 2, an offset of 30
    // becomes 15.
    thumb_->setPosition(ring.width / 2 + offset_.x / getScaleX(), ring.height / 2 + offset_.y / getScaleY());
}

stage::Vec2 ZJoystick::toParentSpace(stage::Vec2 location) const
{
    const stage::Node* parent = getParent();
    return parent ? parent->convertToNodeSpace(location) : location;
}

void ZJoystick::fadeThumb(bool in)
{
    if (!thumb_)
        return;
    // A fade still running would otherwise compete with the new one over the thumb's opacity.
    thumb_->stopActionByTag(kThumbFadeTag);
    stage::RefPtr<stage::Action> fade;
    if (in)
        fade = stage::FadeIn::create(kThumbFadeSeconds);
    else
        fade = stage::FadeOut::create(kThumbFadeSeconds);
    fade->setTag(kThumbFadeTag);
    thumb_->runAction(fade);
}

void ZJoystick::letGo()
{
    if (idleTexture_)
        setTexture(idleTexture_);
    // Must be tested before the flag is cleared below; it limits the fade-out to a real release.
    if (touchActive_)
        fadeThumb(false);
    touchActive_ = false;
    updating_ = false;
    velocity_ = {};
    // Stops the updates, which would otherwise publish the old offset again after the velocity was
    // zeroed.
    unschedule(kUpdateKey);
}

} // namespace delvix
