// Calls a function once, in no time.
#pragma once

#include "stage/actions/ActionInstant.h"

#include <functional>

namespace stage {

class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> function) { return makeRef<CallFunc>(std::move(function)); }
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}

    void update(float) override
    {
        // Calling an empty std::function would throw, so an empty one does nothing.
        // ActionInstant::advance() marks the action done before this call, so it is not repeated.
        if (function_) function_();
    }

private:
    std::function<void()> function_;
};

} // namespace stage
