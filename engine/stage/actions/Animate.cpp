// Animate: the frame index comes from the progress, so a long frame time skips frames
// rather than showing them late.
#include "stage/actions/Animate.h"

#include "stage/base/Log.h"
#include "stage/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace stage {

RefPtr<Animate> Animate::create(RefPtr<Animation> animation, bool restoreOriginalFrame)
{
    return makeRef<Animate>(std::move(animation), restoreOriginalFrame);
}

Animate::Animate(RefPtr<Animation> animation, bool restoreOriginalFrame)
    : ActionInterval(animation ? animation->getDuration() : 0), animation_(std::move(animation)),
      restore_(restoreOriginalFrame)
{
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) log("Animate: the target is not a sprite");
    original_ = sprite_ ? RefPtr<SpriteFrame>(sprite_->getSpriteFrame()) : RefPtr<SpriteFrame>();
    shown_ = kNoFrame;
}

void Animate::stop()
{
    if (restore_ && sprite_ && original_ && target_) sprite_->setSpriteFrame(original_);
    sprite_ = nullptr;
    original_.reset();
    ActionInterval::stop();
}

void Animate::update(float progress)
{
    if (!sprite_ || !animation_ || animation_->getFrames().empty()) return;
    const auto& frames = animation_->getFrames();
    const std::size_t total = frames.size() * animation_->getLoops();
    // A hair of slack so that a frame due at exactly i x delay is not lost to rounding.
    const double position = static_cast<double>(progress) * static_cast<double>(total) + 1e-4;
    const auto step = std::min(static_cast<std::size_t>(std::max(position, 0.0)), total - 1);
    const std::size_t index = step % frames.size();
    if (index == shown_) return;
    shown_ = index;
    sprite_->setSpriteFrame(frames[index]);
}

} // namespace stage
