// ScaleTo: both axes run linearly from the scales the target has when the action starts.
#include "stage/actions/ScaleTo.h"

#include "stage/scene/Node.h"

namespace stage {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) { return makeRef<ScaleTo>(duration, scale, scale); }

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return makeRef<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float progress)
{
    if (!target_) return;
    target_->setScaleX(startX_ + (endX_ - startX_) * progress);
    target_->setScaleY(startY_ + (endY_ - startY_) * progress);
}

} // namespace stage
