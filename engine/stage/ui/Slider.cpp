/*
 * Maps a value range onto a track, in both directions: place turns a value into fill and thumb
 * position, and valueAtWorld turns a touch into a value. Changes to value_ go through place, which
 * keeps it within min_ and max_. Touches and setValue can notify the callback, while changes to
 * the range do not.
 */
#include "stage/ui/Slider.h"

#include "stage/input/TouchDispatcher.h"
#include "stage/stage/Stage.h"

#include <algorithm>

namespace stage {

RefPtr<Slider> Slider::create(const std::string& trackFile, const std::string& progressFile,
                              const std::string& thumbFile)
{
    return create(Sprite::create(trackFile), Sprite::create(progressFile), Sprite::create(thumbFile));
}

RefPtr<Slider> Slider::create(RefPtr<Sprite> track, RefPtr<Sprite> progress, RefPtr<Sprite> thumb)
{
    return makeRef<Slider>(std::move(track), std::move(progress), std::move(thumb));
}

// Null sprites are replaced by empty ones, so the other methods use the parts without null checks.
// The track's size becomes the slider's.
Slider::Slider(RefPtr<Sprite> track, RefPtr<Sprite> progress, RefPtr<Sprite> thumb)
    : track_(track ? std::move(track) : Sprite::create()),
      progress_(ProgressBar::create(progress ? std::move(progress) : Sprite::create())),
      thumb_(thumb ? std::move(thumb) : Sprite::create()),
      listener_(TouchListener::create())
{
    setAnchorPoint({0.5f, 0.5f});
    const Size size = track_->getContentSize();
    setContentSize(size);
    const Vec2 middle{size.width / 2, size.height / 2};
    track_->setAnchorPoint({0.5f, 0.5f});
    track_->setPosition(middle);
    progress_->setPosition(middle);
    thumb_->setAnchorPoint({0.5f, 0.5f});
    addChild(track_, 0);
    addChild(progress_, 1);
    addChild(thumb_, 2);
    place(0);

    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const Touch& t) { return touchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { drag(t); };
    listener_->onTouchEnded = [this](const Touch& t) {
        const RefPtr<Slider> self(this);  // the callback may release the slider
        // Must come before tracking_ is cleared, since drag ignores an untracked touch; it applies
        // the lifting point.
        drag(t);
        tracking_ = false;
    };
    listener_->onTouchCancelled = [this](const Touch&) { tracking_ = false; };
}

void Slider::onEnter()
{
    Node::onEnter();
    if (!listener_->getNode()) Stage::instance().touchDispatcher().addListener(listener_, this);
}

void Slider::onExit()
{
    // Ends a drag in progress, so the slider does not return still tracking.
    tracking_ = false;
    Stage::instance().touchDispatcher().removeListener(listener_.get());
    Node::onExit();
}

void Slider::setMinimumValue(float v)
{
    min_ = v;
    // Pushes the other bound along to keep min_ <= max_, which std::clamp requires. With 0 to 10
    // and value 3, a minimum of 5 moves the value to 5 without a callback.
    max_ = std::max(max_, v);
    place(value_);
}

void Slider::setMaximumValue(float v)
{
    max_ = v;
    min_ = std::min(min_, v);
    place(value_);
}

void Slider::setValue(float v)
{
    place(v);
    // Runs even when the value is unchanged, unlike a drag, so a callback that calls setValue is
    // entered again.
    notify();
}

void Slider::place(float v)
{
    value_ = std::clamp(v, min_, max_);
    // An empty range gives 0 instead of dividing by zero. For -10 to 10, value 5 is 15 / 20 =
    // 0.75, so a track 200 wide puts the thumb at 150.
    const float fraction = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
    const Size size = getContentSize();
    progress_->setPercentage(fraction * 100.0f);
    thumb_->setPosition(fraction * size.width, size.height / 2);
}

void Slider::notify()
{
    if (!onChanged_) return;
    const RefPtr<Slider> self(this);  // the callback may remove the slider
    // A copy, so the running function survives a callback that replaces onChanged_.
    const ValueChanged callback = onChanged_;
    callback(this);
}

float Slider::valueAtWorld(Vec2 world) const
{
    const float width = getContentSize().width;
    const float x = convertToNodeSpace(world).x;
    // Touches beyond the track's ends, on the overhanging thumb, give the end values.
    const float fraction = width > 0 ? std::clamp(x / width, 0.0f, 1.0f) : 0.0f;
    return min_ + fraction * (max_ - min_);
}

bool Slider::touchBegan(const Touch& touch)
{
    if (!enabled_ || !isVisible() || !isRunning()) return false;
    const Vec2 p = convertToNodeSpace(touch.getLocation());
    const Size size = getContentSize();
    const Size thumb = thumb_->getContentSize();
    // The thumb may stand out of the track at both ends and above and below it.
    const float height = std::max(size.height, thumb.height);
    // A 200 x 20 track with a 40 x 60 thumb gives an area from (-20, -20), 240 wide and 60 high.
    const Rect area{-thumb.width / 2, (size.height - height) / 2, size.width + thumb.width, height};
    if (!area.containsPoint(p)) return false;
    tracking_ = true;
    // The value jumps to the touched point at once, without waiting for a move.
    drag(touch);
    return true;
}

void Slider::drag(const Touch& touch)
{
    if (!tracking_) return;
    const float before = value_;
    place(valueAtWorld(touch.getLocation()));
    // Moves that leave the value as it was, such as past an end, stay silent.
    if (value_ != before) notify();
}

} // namespace stage
