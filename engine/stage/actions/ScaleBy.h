// Multiplies the target's scales by given factors over a duration.
#pragma once

#include "stage/actions/ScaleTo.h"

namespace stage {

class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, factorX, factorY), factorX_(factorX), factorY_(factorY)
    {
    }

    void startWithTarget(Node* target) override;

private:
    float factorX_, factorY_;
};

} // namespace stage
