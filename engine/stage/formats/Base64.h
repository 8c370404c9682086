// Base64 decoding (standard alphabet, padded) for binary payloads embedded in text files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

/// Decodes `text` into `out`, ignoring spaces and line breaks anywhere. On failure returns
/// false with the cause in `why` (a bad character, a wrong length, misplaced padding).
[[nodiscard]] bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& out, std::string& why);

} // namespace stage
