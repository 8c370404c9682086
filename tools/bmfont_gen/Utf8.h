// Decodes UTF-8 text into code points.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// The code points of `text`; nullopt when it is not well-formed UTF-8.
std::optional<std::vector<std::uint32_t>> decodeUtf8(std::string_view text);

/// The UTF-8 bytes of one code point.
std::string encodeUtf8(std::uint32_t codePoint);

} // namespace tools
