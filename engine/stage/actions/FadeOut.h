// Fades the target to fully transparent over a duration.
#pragma once

#include "stage/actions/FadeTo.h"

namespace stage {

class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration) { return makeRef<FadeOut>(duration); }
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace stage
