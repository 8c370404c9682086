// RotateBy: the turn is added to the angle the target has when the action starts.
#include "stage/actions/RotateBy.h"

#include "stage/scene/Node.h"

namespace stage {

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) { return makeRef<RotateBy>(duration, degrees); }

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotationDegrees();
}

void RotateBy::update(float progress)
{
    if (target_) target_->setRotationDegrees(start_ + turn_ * progress);
}

} // namespace stage
