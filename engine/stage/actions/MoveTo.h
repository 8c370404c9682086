// Moves the target to a position over a duration.
#pragma once

#include "stage/actions/ActionInterval.h"
#include "stage/base/Geometry.h"

namespace stage {

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Vec2 start_;
    Vec2 end_;
};

} // namespace stage
