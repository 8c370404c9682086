// Fades the target to fully opaque over a duration.
#pragma once

#include "stage/actions/FadeTo.h"

namespace stage {

class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration) { return makeRef<FadeIn>(duration); }
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

} // namespace stage
