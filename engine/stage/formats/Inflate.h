// zlib and gzip decompression of payloads whose decoded size is known in advance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace stage {

/// Inflates a zlib or gzip stream (detected from its header) that must decode to exactly
/// `expectedSize` bytes. On failure returns false with the cause in `why`: a corrupt or
/// truncated stream, or a size other than the expected one.
[[nodiscard]] bool inflateExact(const std::vector<std::uint8_t>& compressed, std::size_t expectedSize,
                                std::vector<std::uint8_t>& out, std::string& why);

} // namespace stage
