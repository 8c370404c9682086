// MoveTo: a straight line from where the target is when the action starts.
#include "stage/actions/MoveTo.h"

#include "stage/scene/Node.h"

namespace stage {

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) { return makeRef<MoveTo>(duration, position); }

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float progress)
{
    if (target_) target_->setPosition(start_ + (end_ - start_) * progress);
}

} // namespace stage
