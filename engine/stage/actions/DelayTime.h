// Does nothing for a duration: the pause between the steps of a sequence.
#pragma once

#include "stage/actions/ActionInterval.h"

namespace stage {

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration) { return makeRef<DelayTime>(duration); }
    explicit DelayTime(float duration) : ActionInterval(duration) {}

    void update(float) override {}
};

} // namespace stage
