// The script format of --script and --record: parsing a text into commands, and writing
// commands back as lines that parse to the same commands.
#pragma once

#include "desktop/ScriptCommand.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

/// The outcome of reading a script: its commands, or an error "NAME:LINE: cause" with the
/// exit status the program should end with (2 for a bad line, 1 for an unreadable file).
struct [[nodiscard]] ScriptResult {
    std::optional<std::vector<ScriptCommand>> commands;
    std::string error;
    int exitStatus = 0;

    bool ok() const { return commands.has_value(); }
};

class Script {
public:
    /// Frames per second of script time.
    static constexpr int kFramesPerSecond = 60;
    /// The longest single wait, in seconds.
    static constexpr double kMaxWaitSeconds = 1e6;

    /// Parses a whole script; `name` (usually the file path) starts every error message.
    /// Besides the syntax, the finger and the keys must be used in a sensible order: no
    /// drag or lift without a finger down, no touch or click while one is down, no press of
    /// a key already down, no release of a key that is up.
    static ScriptResult parse(std::string_view text, std::string_view name);
    /// Reads and parses a script file.
    static ScriptResult load(const std::string& path);

    /// The script line of a command (without a line break); parsing it gives the command
    /// back (waits exactly in frames, fractions exactly).
    static std::string lineFor(const ScriptCommand& command);
    /// Seconds written so that rounding them to frames gives `frames` back ("0.5", "0.0167").
    static std::string secondsText(std::int64_t frames);
};

} // namespace desktop
