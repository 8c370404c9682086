// Instant actions act on their first step and are done.
#include "stage/actions/ActionInstant.h"

namespace stage {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

float ActionInstant::advance(float dt)
{
    if (done_ || !target_) return dt;
    done_ = true;
    update(1);
    return target_ ? dt : 0.0f;
}

} // namespace stage
