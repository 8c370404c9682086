// UTF-8 text as code points, for laying out labels glyph by glyph.
#pragma once

#include <string_view>
#include <vector>

namespace stage {

/// The code points of `text`; a malformed or truncated sequence becomes U+FFFD and decoding
/// goes on at the next byte.
std::vector<char32_t> decodeUtf8(std::string_view text);

/// The length in bytes of the sequence that starts with `lead` (1 for a stray byte).
std::size_t utf8SequenceLength(unsigned char lead);

} // namespace stage
