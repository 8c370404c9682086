/*
 * Converts text between UTF-8 and Java's UTF-16 one code point at a time. Towards Java, decodeUtf8
 * reads each code point and newJavaString writes it as one unit or a surrogate pair; on the way
 * back, javaStringToUtf8 joins the pairs and appendUtf8 encodes them. Malformed input never fails
 * the conversion in either direction, it only leaves replacement characters.
 */
#include "stage/host/jni/JniStrings.h"

#include "stage/base/Utf8.h"

#include <cstdint>
#include <vector>

namespace stage {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`, moving `i` past it.
char32_t decodeUtf8(const std::string& s, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length, so overlong forms can be refused: C0 80
    // decodes to 0, which is below 0x80.
    char32_t least = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; least = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; least = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; least = 0x10000; }
    else {
        ++i;
        return kReplacement;
    }
    std::size_t k = i + 1;
    for (int n = 0; n < extra; ++n, ++k) {
        // For E2 41, the 41 is no continuation byte, so the result is one replacement and 'A' is
        // then decoded on its own.
        if (k >= s.size() || (byte(k) & 0xC0) != 0x80) {
            i = k; // resynchronise on the byte that broke the sequence
            return kReplacement;
        }
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    i = k;
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

} // namespace

jstring newJavaString(JNIEnv* env, const std::string& utf8)
{
    std::vector<jchar> units;
    // Enough for any input: no code point takes more units than it had bytes (four bytes make two
    // units).
    units.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = decodeUtf8(utf8, i);
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: the top ten bits, 0x3D, give D83D and the low ten,
            // 0x200, give DE00.
            units.push_back(static_cast<jchar>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(cp));
        }
    }
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string javaStringToUtf8(JNIEnv* env, jstring text)
{
    if (!text) return {};
    const jsize n = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(n));
    env->GetStringRegion(text, 0, n, units.data());
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

} // namespace stage
