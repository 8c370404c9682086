// Runs an action a number of times in a row.
#pragma once

#include "stage/actions/FiniteTimeAction.h"

namespace stage {

class Repeat : public FiniteTimeAction {
public:
    /// The inner action must not run anywhere else meanwhile.
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
    Repeat(RefPtr<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    float advance(float dt) override;
    /// Runs forward to `progress` of the whole (it never goes back).
    void update(float progress) override;
    [[nodiscard]] bool isDone() const override { return done_; }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned count_ = 0;
    bool done_ = false;
    float elapsed_ = 0;
};

} // namespace stage
