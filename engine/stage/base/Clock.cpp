/*
 * Returns the time in milliseconds from a replaceable function held in one function-local static,
 * and falls back to the system clock while that function is empty.
 */
#include "stage/base/Clock.h"

#include <chrono>

namespace stage {
namespace {
std::function<std::int64_t()>& source()
{
    static std::function<std::int64_t()> s;
    return s;
}
} // namespace

std::int64_t currentTimeMillis()
{
    if (source()) return source()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void setTimeSource(std::function<std::int64_t()> s)
{
    source() = std::move(s);
}

} // namespace stage
