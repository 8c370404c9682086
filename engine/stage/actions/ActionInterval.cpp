// Elapsed-time bookkeeping shared by the gradual actions.
#include "stage/actions/ActionInterval.h"

#include <algorithm>

namespace stage {

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

float ActionInterval::advance(float dt)
{
    if (done_ || !target_) return dt;
    elapsed_ += dt;
    const float d = getDuration();
    const bool reached = elapsed_ >= d;
    update(reached ? 1.0f : elapsed_ / d);
    // update() may have stopped this very action (a callback inside a composite).
    if (!target_) return 0;
    done_ = reached;
    return reached ? std::max(elapsed_ - d, 0.0f) : 0.0f;
}

} // namespace stage
