// ScaleBy: a ScaleTo whose end is fixed when it starts.
#include "stage/actions/ScaleBy.h"

namespace stage {

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) { return makeRef<ScaleBy>(duration, factor, factor); }

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY)
{
    return makeRef<ScaleBy>(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

} // namespace stage
