// Runs actions side by side; it lasts as long as the longest of them.
#pragma once

#include "stage/actions/FiniteTimeAction.h"

#include <vector>

namespace stage {

class Spawn : public FiniteTimeAction {
public:
    /// Null entries are skipped. The parts must not run anywhere else meanwhile.
    static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> parts);
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> parts);

    void startWithTarget(Node* target) override;
    void stop() override;
    float advance(float dt) override;
    /// Runs forward to `progress` of the whole (it never goes back).
    void update(float progress) override;
    [[nodiscard]] bool isDone() const override { return done_; }

private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    bool done_ = false;
    float elapsed_ = 0;
};

} // namespace stage
