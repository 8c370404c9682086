// Runs an action slow-fast-slow: progress follows a power curve with the given rate.
#pragma once

#include "stage/actions/ActionInterval.h"

namespace stage {

/// eased(t) = t < 0.5 ? 0.5 * (2t)^rate : 1 - 0.5 * (2 - 2t)^rate
[[nodiscard]] float easeInOut(float t, float rate);

class EaseInOut : public ActionInterval {
public:
    /// The inner action must not run anywhere else meanwhile.
    static RefPtr<EaseInOut> create(RefPtr<FiniteTimeAction> action, float rate);
    EaseInOut(RefPtr<FiniteTimeAction> action, float rate);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    float rate_;
};

} // namespace stage
