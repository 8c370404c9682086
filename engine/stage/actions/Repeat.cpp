// Repeat: a round that ends mid-frame hands its rest to the next round.
#include "stage/actions/Repeat.h"

#include <cassert>

namespace stage {

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times)
{
    return makeRef<Repeat>(std::move(action), times);
}

// A null action forces times_ to 0, which keeps startWithTarget() and advance() from dereferencing
// inner_.
Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
    : FiniteTimeAction(action ? action->getDuration() * static_cast<float>(times) : 0), inner_(std::move(action)),
      times_(inner_ ? times : 0)
{
}

void Repeat::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    count_ = 0;
    done_ = false;
    elapsed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop()
{
    if (inner_ && inner_->getTarget()) inner_->stop();
    FiniteTimeAction::stop();
}

float Repeat::advance(float dt)
{
    if (done_ || !target_) return dt;
    elapsed_ += dt;
    if (times_ == 0) {
        done_ = true;
        return dt;
    }
    float left = dt;
    for (;;) {
        // With three rounds of 0.25 s and dt = 0.625, the rest goes 0.375, 0.125, then 0 with the
        // third round half done.
        left = inner_->advance(left);
        // Must come before the restart below, which would otherwise bind the inner action to a
        // null target.
        if (!target_) return 0;  // stopped by something the inner action did
        if (!inner_->isDone()) return 0;
        inner_->stop();
        if (++count_ >= times_) {
            done_ = true;
            return left;
        }
        inner_->startWithTarget(target_);
    }
}

void Repeat::update(float progress)
{
    if (progress >= 1) {
        // More than the full length, so every remaining round finishes whatever has elapsed or
        // been rounded.
        advance(getDuration() + 1);
        return;
    }
    const float wanted = progress * getDuration();
    // Turns progress into a time step: at 2 s in total with 0.6 s elapsed, progress 0.5 advances
    // 0.4 s. Progress that goes backwards is ignored, since rounds cannot be undone.
    if (wanted > elapsed_) advance(wanted - elapsed_);
}

} // namespace stage
