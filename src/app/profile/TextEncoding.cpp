// Base64 and percent-encoding.
#include "app/profile/TextEncoding.h"

namespace delvix {

namespace {

// Turns bytes and text into plain ASCII for Base64 and percent-encoding, each call building a new
// string from its input alone, with no shared state.
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Compares explicit ranges, so the result does not depend on the locale. Space, '-', '.' and '_'
// are not in the list and get escaped.
bool passesUnencoded(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '!' ||
           c == '\'' || c == '(' || c == ')' || c == '*' || c == '~';
}

} // namespace

std::string base64_encode(const void* data, std::size_t length)
{
    const auto* in = static_cast<const std::uint8_t*>(data);
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        // Three bytes form one 24-bit number, cut into four 6-bit indexes from the top: 77, 97,
        // 110 give "TWFu".
        const std::uint32_t v = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += kBase64Alphabet[(v >> 6) & 63];
        out += kBase64Alphabet[v & 63];
    }
    const std::size_t rest = length - i;
    if (rest > 0) {
        // One or two left-over bytes sit at the top with zero bits below: a lone 77 gives "TQ==",
        // while 77, 97 give "TWE=".
        std::uint32_t v = std::uint32_t{in[i]} << 16;
        if (rest == 2)
            v |= std::uint32_t{in[i + 1]} << 8;
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += rest == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string urlencode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Without the cast, bytes above 127 could be negative where char is signed.
        const auto c = static_cast<unsigned char>(ch);
        if (passesUnencoded(c)) {
            out += ch;
        } else {
            const auto hex = char2hex(c);
            out += '%';
            out += hex[0];
            out += hex[1];
        }
    }
    return out;
}

std::array<char, 2> char2hex(std::uint8_t byte)
{
    constexpr char kDigits[] = "0123456789abcdef";
    return {kDigits[byte >> 4], kDigits[byte & 15]};
}

} // namespace delvix
