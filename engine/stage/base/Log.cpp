/*
 * Sends each message to one destination: the sink function if set, otherwise the open file,
 * otherwise standard error. The formatted variant builds its string first and then takes the same
 * path. Both settings live in one shared state object.
 */
#include "stage/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

namespace stage {
namespace {

struct LogState {
    std::function<void(const std::string&)> sink;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
};

LogState& state()
{
    static LogState s;
    return s;
}

} // namespace

void log(const std::string& line)
{
    LogState& s = state();
    if (s.sink) {
        s.sink(line);
        return;
    }
    std::FILE* out = s.file ? s.file.get() : stderr;
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
}

void logf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Measuring consumes an argument list, so the first pass uses a copy and leaves args for the
    // second.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        // The extra byte holds the terminator vsnprintf writes; the later resize drops it.
        line.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    log(line);
}

void setLogSink(std::function<void(const std::string&)> sink)
{
    state().sink = std::move(sink);
}

bool setLogFile(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    // Closes the file held before; a failed open returns earlier and keeps it.
    state().file.reset(f);
    return true;
}

} // namespace stage
