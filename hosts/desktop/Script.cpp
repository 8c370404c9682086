// Parsing and writing of the script format.
#include "desktop/Script.h"

#include "stage/formats/TextNumbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace desktop {

namespace {

using Kind = ScriptCommand::Kind;

// Turns script text into checked commands and commands back into text, with kCommandWords as the
// shared vocabulary of both directions. load() reads the file and hands it to parse(), which cuts
// comments, splits each line into words, lets parseWords() check the syntax and fill a command,
// then lets an InputState judge whether the command may follow the earlier ones. The first error
// ends the parse, and no commands are returned with it. In the other direction lineFor() picks the
// number format for each kind of value.
struct CommandWord {
    Kind kind;
    std::string_view word;
};

constexpr std::array<CommandWord, 10> kCommandWords{{
    {Kind::Wait, "wait"},
    {Kind::Press, "press"},
    {Kind::Release, "release"},
    {Kind::Key, "key"},
    {Kind::Touch, "touch"},
    {Kind::Drag, "drag"},
    {Kind::Lift, "lift"},
    {Kind::Click, "click"},
    {Kind::Screenshot, "screenshot"},
    {Kind::Quit, "quit"},
}};

std::string_view wordOf(Kind kind)
{
    for (const auto& c : kCommandWords)
        if (c.kind == kind)
            return c.word;
    return "?";
}

// The line feed is not listed because parse() has already cut the text at it; the carriage return
// is, so that files with CRLF line ends parse.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The views point into the caller's text, so they are valid only as long as it is.
std::vector<std::string_view> splitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

/// A word quoted for an error message; very long words are cut so the message stays a line.
std::string quoted(std::string_view word)
{
    constexpr std::size_t kMax = 40;
    std::string q = "'";
    q.append(word.substr(0, kMax));
    if (word.size() > kMax)
        q.append("...");
    q.append("'");
    return q;
}

/// Parses one line's words into `out`; returns the error cause, empty on success.
std::string parseWords(const std::vector<std::string_view>& words, ScriptCommand& out)
{
    // words must not be empty, as words[0] is read at once; parse() skips blank lines before
    // calling.
    const CommandWord* cw = nullptr;
    for (const auto& c : kCommandWords)
        if (c.word == words[0])
            cw = &c;
    if (!cw)
        return "unknown command " + quoted(words[0]);
    out.kind = cw->kind;
    const std::string name(cw->word);
    const std::size_t args = words.size() - 1;

    switch (cw->kind) {
    case Kind::Wait: {
        if (args != 1)
            return "wait takes one number of SECONDS";
        const auto s = stage::textnum::parseDouble(words[1]);
        if (!s || *s < 0.0 || *s > Script::kMaxWaitSeconds)
            return "bad SECONDS " + quoted(words[1]) + " (expected a number from 0 to 1000000)";
        // Rounds to the nearest frame: 0.5 gives 30, 0.0167 gives 1.002 and so 1, and 0.005 gives
        // 0.3 and so 0, a wait that takes no frame.
        out.frames = std::llround(*s * Script::kFramesPerSecond);
        return {};
    }
    case Kind::Press:
    case Kind::Release:
    case Kind::Key: {
        if (args != 1)
            return name + " takes one KEY";
        const auto key = keyNameFromText(words[1]);
        if (!key)
            return "unknown key " + quoted(words[1]);
        out.key = *key;
        return {};
    }
    case Kind::Touch:
    case Kind::Drag:
    case Kind::Click: {
        if (args != 2)
            return name + " takes X and Y";
        // The pointers let X and Y share one check; i also picks the letter for the message.
        double* const coord[2] = {&out.x, &out.y};
        for (std::size_t i = 0; i < 2; ++i) {
            const auto v = stage::textnum::parseDouble(words[i + 1]);
            if (!v || *v < 0.0 || *v > 1.0)
                return std::string(i == 0 ? "X " : "Y ") + quoted(words[i + 1]) +
                       " is not a fraction of the screen from 0 to 1";
            *coord[i] = *v;
        }
        return {};
    }
    case Kind::Screenshot:
        if (args != 1)
            return "screenshot takes one FILE";
        out.file = std::string(words[1]);
        return {};
    case Kind::Lift:
    case Kind::Quit:
        if (args != 0)
            return name + " takes nothing, got " + quoted(words[1]);
        return {};
    }
    return "unhandled command";
}

/// The order rules of the finger and the keys; returns the error cause, empty when fine.
class InputState {
public:
    std::string apply(const ScriptCommand& c)
    {
        // Computed for each command, even one without a key; those keep the default Back, which is
        // a valid index.
        const auto k = static_cast<std::size_t>(c.key);
        switch (c.kind) {
        case Kind::Touch:
        case Kind::Click:
            if (fingerDown_)
                return std::string(wordOf(c.kind)) + " while a finger is down (lift it first)";
            // A touch leaves the finger down, but a click includes its own lift, so the finger
            // counts as up again for the next command.
            fingerDown_ = c.kind == Kind::Touch;
            return {};
        case Kind::Drag:
        case Kind::Lift:
            if (!fingerDown_)
                return std::string(wordOf(c.kind)) + " without a finger down (touch first)";
            fingerDown_ = c.kind == Kind::Drag;
            return {};
        case Kind::Press:
        case Kind::Key:
            if (keyDown_[k])
                return "key '" + std::string(keyNameText(c.key)) + "' is already down";
            // As with touch and click: press holds the key, while key includes its own release.
            keyDown_[k] = c.kind == Kind::Press;
            return {};
        case Kind::Release:
            if (!keyDown_[k])
                return "key '" + std::string(keyNameText(c.key)) + "' is not down";
            keyDown_[k] = false;
            return {};
        default:
            return {};
        }
    }

private:
    bool fingerDown_ = false;
    std::array<bool, kKeyNameCount> keyDown_{};
};

std::string shortestText(double v)
{
    std::array<char, 32> buf{};
    // The shortest form of a double takes at most 24 characters, so buf is large enough; to_chars
    // writes no terminator, hence r.ptr as the end.
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), r.ptr);
}

} // namespace

ScriptResult Script::parse(std::string_view text, std::string_view name)
{
    std::vector<ScriptCommand> commands;
    InputState state;
    int lineNo = 0;
    std::size_t pos = 0;
    // With <= the text after a last line break, or an empty text, counts as one more empty line; a
    // line without a break sets pos past the size, which ends the loop.
    while (pos <= text.size()) {
        const auto nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;

        // A # starts a comment wherever it stands, also inside a word.
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const auto words = splitWords(line);
        if (words.empty())
            continue;

        ScriptCommand c;
        c.line = lineNo;
        // The syntax comes first, because apply() needs the kind and key that parseWords() fills
        // in.
        std::string cause = parseWords(words, c);
        if (cause.empty())
            cause = state.apply(c);
        if (!cause.empty()) {
            ScriptResult bad;
            bad.error = std::string(name) + ":" + std::to_string(lineNo) + ": " + cause;
            bad.exitStatus = 2;
            return bad;
        }
        commands.push_back(std::move(c));
    }
    return ScriptResult{std::move(commands), {}, 0};
}

ScriptResult Script::load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScriptResult bad;
        bad.error = path + ": cannot open the script";
        bad.exitStatus = 1;
        return bad;
    }
    std::ostringstream text;
    // An empty file sets the fail bit of text, not of in, and goes on to parse as a script without
    // commands.
    text << in.rdbuf();
    if (in.bad()) {
        ScriptResult bad;
        bad.error = path + ": cannot read the script";
        bad.exitStatus = 1;
        return bad;
    }
    return parse(text.str(), path);
}

std::string Script::secondsText(std::int64_t frames)
{
    // Four decimals are within 0.003 frames of the truth, so rounding always gives the frame
    // count back; trailing zeros only make the file harder to read.
    std::array<char, 48> buf{};
    // One frame is about 0.01667 seconds, written 0.0167, and 0.0167 * 60 = 1.002 rounds back to
    // 1.
    const double seconds = static_cast<double>(frames) / kFramesPerSecond;
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), seconds, std::chars_format::fixed, 4);
    std::string s(buf.data(), r.ptr);
    // Four fixed decimals guarantee a point, and the loop stops there, so zeros of the whole part
    // stay: 600 frames go from "10.0000" to "10." and then to "10".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

std::string Script::lineFor(const ScriptCommand& c)
{
    std::string line(wordOf(c.kind));
    switch (c.kind) {
    case Kind::Wait:
        line += " " + secondsText(c.frames);
        break;
    case Kind::Press:
    case Kind::Release:
    case Kind::Key:
        line += " ";
        line += keyNameText(c.key);
        break;
    case Kind::Touch:
    case Kind::Drag:
    case Kind::Click:
        // The shortest text that reads back as the same double, so a replay touches the
        // very same point.
        line += " " + shortestText(c.x) + " " + shortestText(c.y);
        break;
    case Kind::Screenshot:
        line += " " + c.file;
        break;
    case Kind::Lift:
    case Kind::Quit:
        break;
    }
    return line;
}

} // namespace desktop
