// Text encoders the profile offers the rest of the program (analytics parameters, payloads).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace delvix {

/// Standard Base64 ("A-Za-z0-9+/", '=' padding, no line breaks) of `length` bytes at `data`.
[[nodiscard]] std::string base64_encode(const void* data, std::size_t length);

/// Percent-encoding: ASCII letters, digits and ! ' ( ) * ~ pass; every other byte becomes '%'
/// and two lower-case hexadecimal digits.
[[nodiscard]] std::string urlencode(std::string_view text);

/// The two lower-case hexadecimal digits of a byte, high digit first.
[[nodiscard]] std::array<char, 2> char2hex(std::uint8_t byte);

} // namespace delvix
