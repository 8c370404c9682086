// Test helper: the bytes of a little-endian MO catalog laid out as msgfmt lays it out.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testmo {

using Entry = std::pair<std::string, std::string>;

/// Offsets of the parts of a catalog written by catalogBytes().
constexpr std::size_t kSourceTable = 28;
inline std::size_t translationTable(std::size_t n) { return kSourceTable + 8 * n; }

inline void putWord(std::string& b, std::size_t offset, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[offset + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

/// Header, the two descriptor tables, no hash table, then every string with its zero byte.
/// The entries are written in the order given (msgfmt sorts them; the reader does not care).
inline std::string catalogBytes(const std::vector<Entry>& entries)
{
    const std::size_t n = entries.size();
    std::string b(28 + 16 * n, '\0');
    putWord(b, 0, 0x950412DE);
    putWord(b, 8, static_cast<std::uint32_t>(n));
    putWord(b, 12, static_cast<std::uint32_t>(kSourceTable));
    putWord(b, 16, static_cast<std::uint32_t>(translationTable(n)));
    putWord(b, 24, static_cast<std::uint32_t>(28 + 16 * n));
    auto append = [&b](std::size_t descriptor, const std::string& text) {
        putWord(b, descriptor, static_cast<std::uint32_t>(text.size()));
        putWord(b, descriptor + 4, static_cast<std::uint32_t>(b.size()));
        b += text;
        b += '\0';
    };
    for (std::size_t i = 0; i < n; ++i)
        append(kSourceTable + 8 * i, entries[i].first);
    for (std::size_t i = 0; i < n; ++i)
        append(translationTable(n) + 8 * i, entries[i].second);
    return b;
}

} // namespace testmo
