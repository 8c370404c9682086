// An action that changes its target gradually over its duration (move, scale, fade ...).
#pragma once

#include "stage/actions/FiniteTimeAction.h"

namespace stage {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }
    [[nodiscard]] float getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    float elapsed_ = 0;
    bool done_ = false;
};

} // namespace stage
