// RepeatForever: restarts its inner action each time it ends.
#include "stage/actions/RepeatForever.h"

namespace stage {

RefPtr<RepeatForever> RepeatForever::create(RefPtr<FiniteTimeAction> action)
{
    return makeRef<RepeatForever>(std::move(action));
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (inner_ && inner_->getTarget()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    if (!inner_ || !target_) return;
    float left = dt;
    for (;;) {
        left = inner_->advance(left);
        if (!target_) return;  // stopped by something the inner action did
        if (!inner_->isDone()) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        // Without this a round of no length would spin within one frame for ever.
        if (inner_->getDuration() <= 0) return;
    }
}

} // namespace stage
