// Strict number parsing for the text asset formats: the whole text must be the number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace stage::textnum {

/// Skips leading and trailing spaces, tabs and line breaks.
std::string_view trim(std::string_view s);

/// A decimal integer (optional sign) filling all of `s` after trimming, within int32 range.
std::optional<std::int32_t> parseInt(std::string_view s);
/// A non-negative decimal integer filling all of `s` after trimming, within uint32 range.
std::optional<std::uint32_t> parseUInt(std::string_view s);
/// A finite decimal number filling all of `s` after trimming.
std::optional<double> parseDouble(std::string_view s);

} // namespace stage::textnum
