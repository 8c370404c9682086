/*
 * Converts UTF-8 bytes to code points and code points back to bytes. Decoding classifies each lead
 * byte by its high bits, gathers the continuation bytes, then checks the finished value. Input
 * that fails at any stage costs one replacement character and one byte of progress, so the loop
 * always ends.
 */
#include "stage/base/Utf8.h"

namespace stage {

std::size_t utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

std::vector<char32_t> decodeUtf8(std::string_view text)
{
    constexpr char32_t kReplacement = 0xFFFD;
    std::vector<char32_t> out;
    // One code point per byte is the upper limit, so the vector never grows again.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t len = utf8SequenceLength(lead);
        if (len == 1) {
            out.push_back(lead < 0x80 ? lead : kReplacement);
            ++i;
            continue;
        }
        if (i + len > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The shift leaves just the payload bits of the lead: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. For E2 82 AC the value goes 0x2, 0x82, 0x20AC.
        char32_t cp = lead & (0x7F >> len);
        bool valid = true;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (cont & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 would give 0, below the two-byte minimum 0x80. They yield two
        // replacements, because the 80 is then read again as a stray byte.
        if (!valid || cp < kMinimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace stage
