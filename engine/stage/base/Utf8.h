// UTF-8 text as code points and back: labels lay text out glyph by glyph, and the Java
// bridge and the message catalogs convert to and from UTF-16.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stage {

/// The code points of `text`; a malformed or truncated sequence becomes U+FFFD and decoding
/// goes on at the next byte.
std::vector<char32_t> decodeUtf8(std::string_view text);

/// The length in bytes of the sequence that starts with `lead` (1 for a stray byte).
std::size_t utf8SequenceLength(unsigned char lead);

/// Appends the UTF-8 form of the code point `cp` (which the caller keeps valid) to `out`.
void appendUtf8(std::string& out, char32_t cp);

} // namespace stage
