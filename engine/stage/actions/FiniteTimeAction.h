// An action with a fixed length, which can hand the time it did not use to what follows it.
#pragma once

#include "stage/actions/Action.h"

namespace stage {

class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float getDuration() const { return duration_; }

    /// Advances by `dt` and returns the part of `dt` left over once the action has reached
    /// its end (0 while it runs on). Sequences pass that rest to their next step, so that
    /// their timing does not drift with the frame times.
    virtual float advance(float dt) = 0;
    /// Shows the state at `progress` (0 start .. 1 end). Easing drives its inner action through this.
    virtual void update(float progress) = 0;

    void step(float dt) override { advance(dt); }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0 ? duration : 0) {}

private:
    float duration_;
};

} // namespace stage
