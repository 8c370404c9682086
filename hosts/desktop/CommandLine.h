// The desktop program's command line: options in, a plain Options record or an error out.
#pragma once

#include "desktop/Options.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace desktop {

/// The parts of the environment the defaults depend on.
struct Environment {
    std::string xdgDataHome; ///< $XDG_DATA_HOME, empty when unset
    std::string home;        ///< $HOME, empty when unset

    /// Reads both from the process environment.
    static Environment fromProcess();
};

/// The outcome of parsing: the options, or an error text naming the bad option or value.
struct [[nodiscard]] CommandLineResult {
    std::optional<Options> options;
    std::string error;

    bool ok() const { return options.has_value(); }
};

class CommandLine {
public:
    /// Exit status for a bad command line or script line.
    static constexpr int kUsageError = 2;

    /// Parses the arguments after the program name. Both "--opt VALUE" and "--opt=VALUE"
    /// are accepted; a repeated option takes its last value.
    static CommandLineResult parse(std::span<const std::string_view> args, const Environment& env);
    /// Convenience for main(): parses argv[1..argc).
    static CommandLineResult parse(int argc, const char* const* argv, const Environment& env);

    /// The --help text: every option and the script format.
    static std::string helpText();
    /// The --version text, one line.
    static std::string versionText();

    /// The default writable directory: $XDG_DATA_HOME/delvix/, else ~/.local/share/delvix/;
    /// empty when neither variable is usable.
    static std::string defaultDataDir(const Environment& env);
};

} // namespace desktop
