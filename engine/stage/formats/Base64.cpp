// Base64 decoding with strict checks, so corrupt payloads are reported instead of guessed at.
#include "stage/formats/Base64.h"

#include <array>

namespace stage {

namespace {

// Turns base64 text into bytes through a 256-entry table built at compile time, which maps an
// input byte to its 6-bit value or to one of three markers lying above 63. The decoder gathers
// symbols into a 24-bit group, writes three bytes when the fourth arrives, and settles a padded
// last group after the loop. Bytes written before a failure stay in the output, so the caller must
// check the result.
constexpr std::uint8_t kInvalid = 0xFF;
constexpr std::uint8_t kSkip = 0xFE;
constexpr std::uint8_t kPad = 0xFD;

constexpr std::array<std::uint8_t, 256> makeTable()
{
    std::array<std::uint8_t, 256> t{};
    for (auto& v : t)
        v = kInvalid;
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::uint8_t i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(alphabet[i])] = i;
    t[' '] = t['\t'] = t['\n'] = t['\r'] = kSkip;
    t['='] = kPad;
    return t;
}

constexpr auto kTable = makeTable();

std::string describe(unsigned char c)
{
    if (c >= 0x21 && c < 0x7F)
        return std::string("'") + static_cast<char>(c) + "'";
    constexpr char hex[] = "0123456789abcdef";
    return std::string("byte 0x") + hex[c >> 4] + hex[c & 15];
}

} // namespace

bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& out, std::string& why)
{
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t quad = 0;
    int filled = 0;   // symbols in the current group of four
    int padding = 0;  // '=' seen; only more '=' may follow
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const std::uint8_t v = kTable[c];
        if (v == kSkip)
            continue;
        if (v == kInvalid) {
            why = "bad base64 character " + describe(c);
            return false;
        }
        if (v == kPad) {
            // Padding only completes a group that already has two or three symbols.
            if (filled + padding < 2) {
                why = "misplaced base64 padding";
                return false;
            }
            ++padding;
            // Catches surplus padding: "QQ===" reaches 2 + 3 = 5 at the third '='.
            if (filled + padding > 4) {
                why = "misplaced base64 padding";
                return false;
            }
            continue;
        }
        if (padding > 0) {
            why = "base64 data after padding";
            return false;
        }
        // Four symbols make 24 bits: "QUJD" has the values 16, 20, 9, 3 and yields the bytes 0x41,
        // 0x42, 0x43.
        quad = (quad << 6) | v;
        if (++filled == 4) {
            out.push_back(static_cast<std::uint8_t>(quad >> 16));
            out.push_back(static_cast<std::uint8_t>(quad >> 8));
            out.push_back(static_cast<std::uint8_t>(quad));
            quad = 0;
            filled = 0;
        }
    }
    // The text ended on a group boundary; empty or blank text also succeeds here, with no bytes.
    if (filled == 0 && padding == 0)
        return true;
    if (filled + padding != 4) {
        why = "base64 data is truncated";
        return false;
    }
    // Two symbols hold 12 bits, one byte and 4 spare: "QQ==" leaves quad at 0x410, and shifting by
    // 4 gives 0x41. A lone symbol cannot get this far, since the checks above refuse it.
    if (filled == 2) {
        out.push_back(static_cast<std::uint8_t>(quad >> 4));
    } else {  // three symbols
        out.push_back(static_cast<std::uint8_t>(quad >> 10));
        out.push_back(static_cast<std::uint8_t>(quad >> 2));
    }
    return true;
}

} // namespace stage
