// RotateTo: the turn is folded into -180..180 degrees so that it never goes the long way.
#include "stage/actions/RotateTo.h"

#include "stage/scene/Node.h"

#include <cmath>

namespace stage {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) { return makeRef<RotateTo>(duration, degrees); }

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotationDegrees();
    turn_ = std::remainder(end_ - start_, 360.0f);
}

void RotateTo::update(float progress)
{
    if (!target_) return;
    // The end is the angle asked for, not start plus turn (which may differ by whole turns).
    target_->setRotationDegrees(progress >= 1 ? end_ : start_ + turn_ * progress);
}

} // namespace stage
