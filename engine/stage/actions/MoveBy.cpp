// MoveBy: the offset is taken from where the target is when the action starts.
#include "stage/actions/MoveBy.h"

#include "stage/scene/Node.h"

namespace stage {

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 offset) { return makeRef<MoveBy>(duration, offset); }

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float progress)
{
    if (target_) target_->setPosition(start_ + offset_ * progress);
}

} // namespace stage
