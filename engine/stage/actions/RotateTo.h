// Turns the target to an angle (degrees, clockwise) over a duration, the short way round.
#pragma once

#include "stage/actions/ActionInterval.h"

namespace stage {

class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    float start_ = 0;
    float turn_ = 0;
    float end_;
};

} // namespace stage
