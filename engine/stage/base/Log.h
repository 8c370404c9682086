// The debug log sink: one plain line per message, no levels.
#pragma once

#include <functional>
#include <string>

namespace stage {

/// Writes one line to the current sink (standard error unless redirected).
void log(const std::string& line);
/// printf-style form of log().
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Redirects the log; an empty function restores standard error.
void setLogSink(std::function<void(const std::string&)> sink);
/// Sends the log to a file (appending); false when it cannot be opened.
[[nodiscard]] bool setLogFile(const std::string& path);

} // namespace stage
