// EaseInOut: drives its inner action through update() with the eased progress.
#include "stage/actions/EaseInOut.h"

#include <cmath>

namespace stage {

float easeInOut(float t, float rate)
{
    const float twice = t * 2;
    if (twice < 1) return 0.5f * std::pow(twice, rate);
    // Mirrors the first half: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return 1.0f - 0.5f * std::pow(2.0f - twice, rate);
}

RefPtr<EaseInOut> EaseInOut::create(RefPtr<FiniteTimeAction> action, float rate)
{
    return makeRef<EaseInOut>(std::move(action), rate);
}

// The base is initialized first, so the duration is read before `action` is moved from.
EaseInOut::EaseInOut(RefPtr<FiniteTimeAction> action, float rate)
    : ActionInterval(action ? action->getDuration() : 0), inner_(std::move(action)), rate_(rate)
{
}

void EaseInOut::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The inner action is bound but never advanced; this action's clock alone drives it, through
    // update().
    if (inner_) inner_->startWithTarget(target);
}

void EaseInOut::stop()
{
    if (inner_ && inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void EaseInOut::update(float progress)
{
    if (inner_ && inner_->getTarget()) inner_->update(easeInOut(progress, rate_));
}

} // namespace stage
