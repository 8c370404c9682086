// Strict number parsing shared by the format parsers.
#include "stage/formats/TextNumbers.h"

#include <charconv>
#include <cmath>

namespace stage::textnum {

namespace {
// Converts trimmed text to numbers, succeeding only when the conversion consumes the whole text.
// The integer and floating-point entry points share one template and add their own refusals around
// it, and failure is reported as an empty optional. Results do not depend on the locale, because
// from_chars ignores it.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

template <typename T>
std::optional<T> parseWhole(std::string_view s)
{
    s = trim(s);
    if (s.empty())
        return std::nullopt;
    // from_chars rejects a leading '+', which hand-written files sometimes carry.
    if (s.front() == '+') {
        s.remove_prefix(1);
        // Without this "+-5" would be read as -5 once the plus is removed.
        if (s.empty() || s.front() == '-' || s.front() == '+')
            return std::nullopt;
    }
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A partial match is refused: "12px" stops at 'p', short of the end. A value too large for T
    // sets ec.
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}
} // namespace

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

std::optional<std::int32_t> parseInt(std::string_view s) { return parseWhole<std::int32_t>(s); }

std::optional<std::uint32_t> parseUInt(std::string_view s)
{
    const auto t = trim(s);
    if (!t.empty() && t.front() == '-')
        return std::nullopt;
    return parseWhole<std::uint32_t>(t);
}

std::optional<double> parseDouble(std::string_view s)
{
    const auto v = parseWhole<double>(s);
    // from_chars also accepts "inf" and "nan", which would slip through later range checks or
    // spoil arithmetic.
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

} // namespace stage::textnum
