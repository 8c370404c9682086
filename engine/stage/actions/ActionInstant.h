// An action that acts once, in no time (call a function, remove the target ...).
#pragma once

#include "stage/actions/FiniteTimeAction.h"

namespace stage {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    /// Acts and hands back all of `dt`.
    float advance(float dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool done_ = false;
};

} // namespace stage
