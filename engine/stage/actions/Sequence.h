// Runs actions one after another; the time one step leaves over goes to the next.
#pragma once

#include "stage/actions/FiniteTimeAction.h"

#include <cstddef>
#include <vector>

namespace stage {

class Sequence : public FiniteTimeAction {
public:
    /// Null entries are skipped. The steps must not run anywhere else meanwhile.
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> steps);
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> steps);

    void startWithTarget(Node* target) override;
    void stop() override;
    float advance(float dt) override;
    /// Runs forward to `progress` of the whole (it never goes back).
    void update(float progress) override;
    [[nodiscard]] bool isDone() const override { return done_; }

private:
    std::vector<RefPtr<FiniteTimeAction>> steps_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
    bool done_ = false;
    float elapsed_ = 0;
};

} // namespace stage
