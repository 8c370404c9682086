// Parsing of the desktop program's options; one table drives both the parser and --help.
#include "desktop/CommandLine.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <vector>

#ifndef DELVIX_VERSION
#error "DELVIX_VERSION must be defined by the build"
#endif

namespace desktop {

namespace {

// Turns the argument list into an Options record or a single error text, and builds the help text
// from the same option table. The parser splits an argument into name and value, looks the name
// up, and lets apply() check and store the value. Rules that involve several options, and defaults
// that depend on other options or on the environment, wait until the whole list has been read, so
// the order of the options does not matter for them. The first error ends the parse and no partly
// filled record gets out.
enum class Opt {
    DataDir,
    Assets,
    Size,
    Fullscreen,
    Headless,
    Frames,
    Script,
    Screenshot,
    Seed,
    Lang,
    Log,
    Record,
    Sdk,
    AnalyticsUrl,
    Help,
    Version,
};

// One row of the table. An empty metavar is what makes the parser refuse a value, so it steers
// parsing as well as the help layout.
struct OptionSpec {
    Opt id;
    std::string_view name;
    std::string_view metavar; ///< empty for a flag
    std::string_view help;
};

// A new option needs an enumerator, a row here, the array size raised to match, and a case in
// apply(). The rows appear in the help in this order.
constexpr std::array<OptionSpec, 16> kOptions{{
    {Opt::DataDir, "--data-dir", "DIR",
     "writable directory (settings, save slots), created when missing; default "
     "$XDG_DATA_HOME/delvix/ or ~/.local/share/delvix/"},
    {Opt::Assets, "--assets", "DIR", "asset root; default the built assets, or the installed ones"},
    {Opt::Size, "--size", "WxH",
     "drawing surface in points, each side 1 to 16384; "
     "default 1280x768 in a window, 800x480 headless"},
    {Opt::Fullscreen, "--fullscreen", "", "fill the screen (window mode only)"},
    {Opt::Headless, "--headless", "",
     "no window and no sound device; software rendering offscreen, "
     "exactly 1/60 s per frame, as fast as the machine allows; needs --frames or --script"},
    {Opt::Frames, "--frames", "N", "stop after N frames (N >= 1)"},
    {Opt::Script, "--script", "FILE", "play a script (format below); the program ends with it"},
    {Opt::Screenshot, "--screenshot", "FILE", "write the last frame as PNG when the program ends"},
    {Opt::Seed, "--seed", "N", "seed the random generator with the integer N instead of the time"},
    {Opt::Lang, "--lang", "CODE", "start-up language (letters, digits, '_' or '-'); default \"ch\""},
    {Opt::Log, "--log", "FILE", "write the debug log to FILE (appending); default standard error"},
    {Opt::Record, "--record", "FILE",
     "write the session's input to FILE as a script; replay it with "
     "--script FILE and the same --seed"},
    {Opt::Sdk, "--sdk", "ads|none",
     "simulated publisher SDK: 'ads' (default) offers ads, rewarded videos "
     "(watched 3 s after the request) and the exit dialog; 'none' offers nothing"},
    {Opt::AnalyticsUrl, "--analytics-url", "URL",
     "send analytics hits to this http:// or https:// address; default: none are sent"},
    {Opt::Help, "--help", "", "show this text and exit"},
    {Opt::Version, "--version", "", "show the version and exit"},
}};

// Upper limit for either side of --size. The number is also written out in the help row and in the
// error text of apply(), so the three change together.
constexpr int kMaxSide = 16384;

// Names must match in full: "--frame" does not find "--frames". The pointer refers to the static
// table and stays valid; null means the name is unknown.
const OptionSpec* findOption(std::string_view name)
{
    for (const auto& o : kOptions)
        if (o.name == name)
            return &o;
    return nullptr;
}

// Accepts a decimal number only if it fills the whole text. "12" gives 12, while "12a" stops early
// at the 'a' and is refused, as are "+12", " 12", an empty text and a number too large for T. A
// leading minus is accepted for signed types, so callers check the range themselves.
template <typename T>
std::optional<T> parseInteger(std::string_view s)
{
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::optional<std::pair<int, int>> parseSize(std::string_view s)
{
    // Splits at the first lower-case 'x': "800x480" gives 800 and 480. In "800x480x2" the second
    // part is "480x2", which parseInteger refuses, and "800x" fails on its empty half.
    const auto x = s.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto w = parseInteger<int>(s.substr(0, x));
    const auto h = parseInteger<int>(s.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide)
        return std::nullopt;
    return std::pair{*w, *h};
}

bool isLanguageCode(std::string_view s)
{
    if (s.empty() || s.size() > 16)
        return false;
    // The ranges are spelled out instead of using isalnum, so the result does not depend on the
    // locale. Dots, slashes and spaces are refused.
    for (const char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

std::string withSeparator(std::string dir)
{
    // An empty path stays empty; adding the slash would turn "no directory" into the root
    // directory.
    if (!dir.empty() && dir.back() != '/')
        dir.push_back('/');
    return dir;
}

std::string badValue(std::string_view value, const OptionSpec& o, std::string_view expected)
{
    std::string e = "bad value '";
    e.append(value).append("' for ").append(o.name).append(": expected ").append(expected);
    return e;
}

/// Applies one option's value; returns an error text, empty on success.
std::string apply(const OptionSpec& o, std::string_view value, Options& out, bool& sizeGiven)
{
    // The switch has no default, which lets a compiler warn when an enumerator lacks its case.
    // Values reach it unchecked, including empty ones from "--log=".
    switch (o.id) {
    case Opt::DataDir:
        if (value.empty())
            return badValue(value, o, "a directory");
        out.dataDir = withSeparator(std::string(value));
        return {};
    case Opt::Assets:
        if (value.empty())
            return badValue(value, o, "a directory");
        out.assetsDir = std::string(value);
        return {};
    case Opt::Size: {
        const auto size = parseSize(value);
        if (!size)
            return badValue(value, o, "WxH with each side from 1 to 16384, e.g. 800x480");
        out.width = size->first;
        out.height = size->second;
        // Width and height alone cannot tell a given size from a default one, so the flag records
        // it for the headless default in parse().
        sizeGiven = true;
        return {};
    }
    case Opt::Frames: {
        const auto n = parseInteger<std::int64_t>(value);
        if (!n || *n < 1)
            return badValue(value, o, "a whole number of frames, 1 or more");
        out.frames = *n;
        return {};
    }
    // Zero and negative seeds are valid, unlike frame counts; the text only has to fit a long.
    case Opt::Seed: {
        const auto n = parseInteger<long>(value);
        if (!n)
            return badValue(value, o, "an integer");
        out.seed = *n;
        return {};
    }
    case Opt::Script:
    case Opt::Screenshot:
    case Opt::Log:
    case Opt::Record: {
        if (value.empty())
            return badValue(value, o, "a file name");
        // The last arm catches whatever is not named before it, so another option added to this
        // group needs an arm of its own or its value lands in recordFile.
        std::string* target = o.id == Opt::Script       ? &out.scriptFile
                              : o.id == Opt::Screenshot ? &out.screenshotFile
                              : o.id == Opt::Log        ? &out.logFile
                                                        : &out.recordFile;
        *target = std::string(value);
        return {};
    }
    case Opt::Lang:
        if (!isLanguageCode(value))
            return badValue(value, o, "a language code such as ch or en");
        out.lang = std::string(value);
        return {};
    case Opt::Sdk:
        if (value == "ads")
            out.sdk = SdkMode::Ads;
        else if (value == "none")
            out.sdk = SdkMode::None;
        else
            return badValue(value, o, "ads or none");
        return {};
    case Opt::AnalyticsUrl:
        // Only the scheme is checked, in lower case; the rest of the address is taken as it is.
        if (!value.starts_with("http://") && !value.starts_with("https://"))
            return badValue(value, o, "an http:// or https:// address");
        out.analyticsUrl = std::string(value);
        return {};
    case Opt::Fullscreen: out.fullscreen = true; return {};
    case Opt::Headless: out.headless = true; return {};
    case Opt::Help: out.help = true; return {};
    case Opt::Version: out.version = true; return {};
    }
    // Reached only when an option has no case above. The text is not empty, so the parse fails
    // instead of silently ignoring the option.
    return "unhandled option " + std::string(o.name);
}

// The empty optional is what makes ok() false; the text alone does not.
CommandLineResult failure(std::string error) { return CommandLineResult{std::nullopt, std::move(error)}; }

} // namespace

Environment Environment::fromProcess()
{
    Environment env;
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    // Afterwards unset and empty look the same.
    if (const char* v = std::getenv("XDG_DATA_HOME"))
        env.xdgDataHome = v;
    if (const char* v = std::getenv("HOME"))
        env.home = v;
    return env;
}

// withSeparator keeps the joins right with or without a trailing slash: "/data" and "/data/" both
// give "/data/delvix/". The result always ends in a slash unless it is empty, and DesktopApp::run
// refuses to start on an empty one.
std::string CommandLine::defaultDataDir(const Environment& env)
{
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules say.
    if (!env.xdgDataHome.empty() && env.xdgDataHome.front() == '/')
        return withSeparator(env.xdgDataHome) + "delvix/";
    if (!env.home.empty())
        return withSeparator(env.home) + ".local/share/delvix/";
    return {};
}

CommandLineResult CommandLine::parse(std::span<const std::string_view> args, const Environment& env)
{
    Options out;
    bool sizeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--"))
            return failure("unexpected argument '" + std::string(arg) + "'");
        // Only the first '=' separates, so a value may contain more of them, as in a URL with a
        // query. Without '=', eq is npos and substr returns the whole argument as the name.
        const auto eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        const OptionSpec* spec = findOption(name);
        if (!spec)
            return failure("unknown option '" + std::string(name) + "'");

        std::string_view value;
        if (spec->metavar.empty()) {
            if (eq != std::string_view::npos)
                return failure("option " + std::string(name) + " takes no value");
        } else if (eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is consumed whatever it looks like, which is how "--seed -5"
            // works. Advancing i keeps the loop from reading the value as an option.
            value = args[++i];
        } else {
            return failure("option " + std::string(name) + " needs a value (" + std::string(spec->metavar) + ")");
        }
        // apply() copies the text it keeps into strings, so the options do not depend on the
        // lifetime of args.
        if (auto error = apply(*spec, value, out, sizeGiven); !error.empty())
            return failure(std::move(error));
    }

    // --help and --version do not cut the parse short: a bad option or this clash is still
    // reported when they are present.
    if (out.headless && out.fullscreen)
        return failure("--fullscreen needs a window; it cannot go with --headless");
    // Headless there is no window to close, so something must end the run.
    if (out.headless && !out.frames && out.scriptFile.empty() && !out.help && !out.version)
        return failure("--headless needs --frames N or --script FILE to end the run");
    // Done after the loop because --headless may come after --size. With "--size 640x480
    // --headless" the given size stays.
    if (!sizeGiven && out.headless) {
        out.width = 800;
        out.height = 480;
    }
    // apply() refuses an empty --data-dir, so empty here means the option was not given. The
    // default may be empty too; that is not an error at this point, so --help works without HOME.
    if (out.dataDir.empty())
        out.dataDir = defaultDataDir(env);
    return CommandLineResult{std::move(out), {}};
}

CommandLineResult CommandLine::parse(int argc, const char* const* argv, const Environment& env)
{
    std::vector<std::string_view> args;
    // Starts at 1 to skip the program name. The views point into argv, which has to stay alive
    // during the call.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parse(std::span<const std::string_view>(args), env);
}

std::string CommandLine::versionText() { return std::string("delvix ") + DELVIX_VERSION + "\n"; }

std::string CommandLine::helpText()
{
    std::string t =
        "Usage: delvix [OPTION]...\n"
        "Delvix, a 2D mining game. In a window the mouse is the touch, Escape or\n"
        "Backspace is back, Return is enter, the arrows are the arrows, and a gamepad's\n"
        "d-pad and A button are the d-pad and its centre.\n"
        "\nOptions:\n";
    // Each row is laid out as its name and metavar, then the help text starting at column 26, with
    // continuation lines indented to the same column.
    for (const auto& o : kOptions) {
        std::string head = "  ";
        head.append(o.name);
        if (!o.metavar.empty())
            head.append(" ").append(o.metavar);
        t += head;
        // The text is wrapped at word boundaries into one column, so every line fits 80.
        constexpr std::size_t kColumn = 26;
        constexpr std::size_t kWidth = 79;
        std::size_t col = head.size();
        // A head that reaches the text column gets a line to itself. This also keeps kColumn - col
        // below from wrapping round, since both are unsigned.
        if (col >= kColumn) {
            t += '\n';
            col = 0;
        }
        bool lineEmpty = true;
        std::string_view help = o.help;
        while (!help.empty()) {
            const auto sp = help.find_first_of(" \n");
            const std::string_view word = help.substr(0, sp);
            help = sp == std::string_view::npos ? std::string_view() : help.substr(sp + 1);
            // The 1 is the space before the word. At column 70 an 8-letter word ends at 79 and
            // stays; a 9-letter word moves to the next line. A word too long for any line is still
            // printed whole.
            if (!lineEmpty && col + 1 + word.size() > kWidth) {
                t += '\n';
                col = 0;
                lineEmpty = true;
            }
            if (lineEmpty) {
                // On the first line col is the length of the head: "  --seed N" is 10 long and
                // gets 16 spaces. After a break col is 0 and the full 26 are added.
                t.append(kColumn - col, ' ');
                col = kColumn;
            } else {
                t += ' ';
                ++col;
            }
            t.append(word);
            col += word.size();
            lineEmpty = false;
        }
        t += "\n";
    }
    // This part is written by hand and does not follow from the table, so changes to the script
    // commands, key names or exit statuses have to be repeated here.
    t += "\nScript (--script, --record): one command a line; '#' starts a comment.\n"
         "  wait SECONDS       advance the game by SECONDS, in whole frames of 1/60 s\n"
         "                     (rounded to the nearest frame)\n"
         "  press KEY          key down\n"
         "  release KEY        key up\n"
         "  key KEY            key down, one frame, key up\n"
         "  touch X Y          a finger goes down at X Y\n"
         "  drag X Y           the finger moves to X Y\n"
         "  lift               the finger goes up\n"
         "  click X Y          finger down at X Y and, one frame later, up\n"
         "  screenshot FILE    write the current frame as PNG\n"
         "  quit               end the program\n"
         "KEY is one of: left right up down enter back dpad-left dpad-right dpad-up\n"
         "dpad-down dpad-center. X and Y are fractions 0 to 1 of the screen from its\n"
         "bottom-left corner (0.5 0.5 is the centre), so a script works at every size.\n"
         "A touch needs a lift before the next touch or click; a key pressed must be\n"
         "released before it is pressed again.\n"
         "\nExit status: 0 done; 2 a bad command line or script line; 1 a failure at run\n"
         "time (a missing file, a device that cannot be opened).\n";
    return t;
}

} // namespace desktop
