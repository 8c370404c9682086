// Fades the target to an opacity (0..255) over a duration.
#pragma once

#include "stage/actions/ActionInterval.h"

#include <cstdint>

namespace stage {

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    std::uint8_t start_ = 255;
    std::uint8_t end_;
};

} // namespace stage
