// Moves the target by an offset over a duration.
#pragma once

#include "stage/actions/ActionInterval.h"
#include "stage/base/Geometry.h"

namespace stage {

class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 offset);
    MoveBy(float duration, Vec2 offset) : ActionInterval(duration), offset_(offset) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Vec2 start_;
    Vec2 offset_;
};

} // namespace stage
