// Runs an action again and again until it is stopped.
#pragma once

#include "stage/actions/Action.h"
#include "stage/actions/FiniteTimeAction.h"

namespace stage {

class RepeatForever : public Action {
public:
    /// The inner action must not run anywhere else meanwhile.
    static RefPtr<RepeatForever> create(RefPtr<FiniteTimeAction> action);
    explicit RepeatForever(RefPtr<FiniteTimeAction> action) : inner_(std::move(action)) {}

    void startWithTarget(Node* target) override;
    void stop() override;
    /// A round that ends mid-frame hands its rest to the next; an inner action of no length
    /// runs once a frame.
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }

private:
    RefPtr<FiniteTimeAction> inner_;
};

} // namespace stage
