// Removes its target from the target's parent, in no time.
#pragma once

#include "stage/actions/ActionInstant.h"

namespace stage {

class RemoveSelf : public ActionInstant {
public:
    /// With `cleanup` the target's timers, actions and listeners end with it.
    static RefPtr<RemoveSelf> create(bool cleanup = true) { return makeRef<RemoveSelf>(cleanup); }
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

    void update(float progress) override;

private:
    bool cleanup_;
};

} // namespace stage
