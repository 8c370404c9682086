// Turns the target by an angle (degrees, clockwise) over a duration.
#pragma once

#include "stage/actions/ActionInterval.h"

namespace stage {

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : ActionInterval(duration), turn_(degrees) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    float start_ = 0;
    float turn_;
};

} // namespace stage
