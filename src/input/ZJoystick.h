// The on-screen thumbstick of the joystick input modes: a ring sprite with the thumb as its
// child. A finger that lands near the ring grabs it, the thumb follows the finger inside a
// circle, and the frame step reads the push as a velocity in -1..1.
#pragma once

#include "world/JoystickView.h"

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"
#include "stage/input/TouchListener.h"
#include "stage/scene/Sprite.h"
#include "stage/scene/Texture.h"

#include <string>

namespace stage {
class Touch;
} // namespace stage

namespace delvix {

class ZJoystick : public stage::Sprite, public JoystickView {
public:
    /// Grab and thumb radius until the owner sets its own, in points.
    static constexpr float kDefaultRadius = 50;
    /// The thumb fades in when grabbed and out when let go, over this many seconds.
    static constexpr float kThumbFadeSeconds = 0.2F;
    /// The tag of the game layer's joystick, by which the HUD finds the node it moves.
    static constexpr int kTag = 90;

    /// A joystick showing `idleFile` at rest and `activeFile` while held, with the thumb
    /// picture `thumbFile` (loaded when the joystick enters the screen). Null when the idle
    /// picture cannot be loaded.
    static stage::RefPtr<ZJoystick> joystickNormalSpriteFile(const std::string& activeFile,
                                                             const std::string& idleFile,
                                                             const std::string& thumbFile);
    /// The joystick among `layer`'s children (tagged kTag), or null.
    [[nodiscard]] static ZJoystick* findIn(const stage::Node& layer);

    ZJoystick();

    /// Registers the touch listener and creates the thumb (once).
    void onEnter() override;

    /// Takes a finger within the grab radius of the ring's centre, unless one already holds
    /// the joystick or it is disabled.
    bool onTouchBegan(const stage::Touch& touch);
    /// The thumb follows a holding finger, kept within the thumb radius.
    void onTouchMoved(const stage::Touch& touch);
    /// Lets go: idle picture, thumb fading out, velocity (0, 0); the offset is kept.
    void onTouchEnded(const stage::Touch& touch);
    void onTouchCancelled(const stage::Touch& touch);
    /// The per-frame update while held: velocity := offset / thumb radius, while visible.
    void updateVelocity(float elapsed);

    [[nodiscard]] stage::Vec2 velocity() const override { return velocity_; }

    /// A touch farther than this from the ring's centre (in the parent's points) is passed on.
    void setGrabRadius(float radius) { grabRadius_ = radius; }
    [[nodiscard]] float getGrabRadius() const { return grabRadius_; }
    /// The thumb's offset is limited to this length; a push of this length is velocity 1.
    void setThumbRadius(float radius) { thumbRadius_ = radius; }
    [[nodiscard]] float getThumbRadius() const { return thumbRadius_; }
    /// A disabled joystick refuses new touches.
    void setDisabled(bool disabled) { disabled_ = disabled; }
    [[nodiscard]] bool isDisabled() const { return disabled_; }

    /// A finger holds the joystick.
    [[nodiscard]] bool isTouchActive() const { return touchActive_; }
    /// The per-frame update runs.
    [[nodiscard]] bool isUpdating() const { return updating_; }
    /// The thumb's offset from the ring's centre, in the parent's points.
    [[nodiscard]] stage::Vec2 getOffset() const { return offset_; }
    /// The thumb sprite, a child; null until the joystick has entered the screen.
    [[nodiscard]] stage::Sprite* thumb() const { return thumb_; }
    [[nodiscard]] stage::Texture* activeTexture() const { return activeTexture_.get(); }
    [[nodiscard]] stage::Texture* idleTexture() const { return idleTexture_.get(); }

private:
    /// Sets the offset toward `location` (screen points), clamped to the thumb radius, and
    /// moves the thumb there.
    void followFinger(stage::Vec2 location);
    /// `location` (screen points) in the space the ring's position is given in.
    [[nodiscard]] stage::Vec2 toParentSpace(stage::Vec2 location) const;
    void fadeThumb(bool in);
    void letGo();

    stage::RefPtr<stage::Texture> activeTexture_;
    stage::RefPtr<stage::Texture> idleTexture_;
    std::string thumbFile_;
    stage::Sprite* thumb_ = nullptr;  // owned by this node as its child
    stage::RefPtr<stage::TouchListener> listener_;
    bool touchActive_ = false;
    bool disabled_ = false;
    bool updating_ = false;
    stage::Vec2 offset_;
    float grabRadius_ = kDefaultRadius;
    float thumbRadius_ = kDefaultRadius;
    stage::Vec2 velocity_;
};

} // namespace delvix
