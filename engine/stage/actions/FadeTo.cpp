// FadeTo: opacity runs linearly from the target's opacity when the action starts, rounded.
#include "stage/actions/FadeTo.h"

#include "stage/scene/Node.h"

#include <cmath>

namespace stage {

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) { return makeRef<FadeTo>(duration, opacity); }

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float progress)
{
    if (!target_) return;
    const float value = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * progress;
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

} // namespace stage
