// Scales the target to given x and y scales over a duration.
#pragma once

#include "stage/actions/ActionInterval.h"

namespace stage {

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

} // namespace stage
