// Parsing of MO catalogs, the right-to-left preparation of their translations, and UTF-16.
#include "l10n/moFileReader.h"

#include "l10n/TextShaping.h"

#include "stage/base/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace moFileLib {

namespace {

constexpr std::size_t kHeaderSize = 28;
constexpr std::size_t kDescriptorTable = 28;

using Entries = std::vector<std::pair<std::string, std::string>>;

std::int32_t wordAt(std::string_view bytes, std::size_t offset)
{
    std::int32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}

// The zero-terminated text a descriptor names; nullopt when any of its bytes lie outside.
std::optional<std::string> textAt(std::string_view bytes, std::int32_t length, std::int32_t offset)
{
    if (length < 0 || offset < 0) {
        return std::nullopt;
    }
    const auto start = static_cast<std::size_t>(offset);
    const auto count = static_cast<std::size_t>(length);
    if (start > bytes.size() || count > bytes.size() - start) {
        return std::nullopt;
    }
    // A plural entry holds its forms after the first zero; only the singular counts.
    const std::string_view text = bytes.substr(start, count);
    return std::string(text.substr(0, text.find('\0')));
}

// Every entry of the catalog in file order, or nullopt when the bytes cannot hold it.
std::optional<Entries> parseCatalog(std::string_view bytes)
{
    if (bytes.size() < kHeaderSize) {
        return std::nullopt;
    }
    const std::int32_t count = wordAt(bytes, 8);
    if (count < 0) {
        return std::nullopt;
    }
    const auto n = static_cast<std::size_t>(count);
    // Both descriptor tables, 16 bytes per entry, must fit before any is read.
    if (n > (bytes.size() - kDescriptorTable) / 16) {
        return std::nullopt;
    }
    std::vector<moTranslationPairInformation> descriptors(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t source = kDescriptorTable + 8 * i;
        const std::size_t translation = kDescriptorTable + 8 * n + 8 * i;
        descriptors[i] = {wordAt(bytes, source), wordAt(bytes, source + 4), wordAt(bytes, translation),
                          wordAt(bytes, translation + 4)};
    }
    Entries entries;
    entries.reserve(n);
    for (const moTranslationPairInformation& d : descriptors) {
        std::optional<std::string> source = textAt(bytes, d.sourceLength, d.sourceOffset);
        std::optional<std::string> translation = textAt(bytes, d.translationLength, d.translationOffset);
        if (!source || !translation) {
            return std::nullopt;
        }
        entries.emplace_back(std::move(*source), std::move(*translation));
    }
    return entries;
}

// The byte length of the UTF-8 character that `lead` starts; 0 when it starts none.
std::size_t utf8Length(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;
}

// The lines of `text` without the empty ones, last line first.
std::string reverseLines(const std::string& text)
{
    std::vector<std::string_view> lines;
    const std::string_view all(text);
    std::size_t start = 0;
    while (start <= all.size()) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        if (end > start) {
            lines.push_back(all.substr(start, end - start));
        }
        start = end + 1;
    }
    std::string out;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (!out.empty()) {
            out += '\n';
        }
        out += *line;
    }
    return out;
}

// `text` reversed character by character; a byte that starts no character (or a character
// cut short by the end) ends the walk and the rest is dropped.
std::string reverseCharacters(const std::string& text)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = utf8Length(static_cast<unsigned char>(text[at]));
        if (length == 0 || length > text.size() - at) {
            break;
        }
        out.insert(0, text, at, length);
        at += length;
    }
    return out;
}

// A translation in the visual order a left-to-right renderer draws, shaped when `shaping`
// names a table.
std::string prepareRightToLeft(const std::string& translation, std::optional<int> shaping)
{
    std::string visual = reverseCharacters(reverseLines(translation));
    replaceStr(visual, "d%", "%d");
    replaceStr(visual, "s%", "%s");
    std::u16string wide = delvix::changeStringDirection(UTF8to16(visual.c_str()));
    if (shaping) {
        wide = delvix::convertLanguage(*shaping, wide);
    }
    wide = delvix::changeStringDirection(wide);
    return UTF16to8(wide.c_str());
}

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

} // namespace

int moFileReader::ReadFile(const char* path, const char* lang)
{
    const std::string name = path != nullptr ? path : "";
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        error_ = "Cannot open File " + name;
        return kMoCannotOpen;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::optional<Entries> entries = parseCatalog(bytes.view());
    if (!entries) {
        error_ = kMoInvalidText;
        return kMoInvalid;
    }

    const std::string_view code = lang != nullptr ? std::string_view(lang).substr(0, 2) : std::string_view{};
    const bool rightToLeft = code == "ar" || code == "fa" || code == "he";
    std::optional<int> shaping;
    if (code == "ar") {
        shaping = delvix::kShapeArabic;
    } else if (code == "fa") {
        shaping = delvix::kShapePersian;
    }
    for (auto& [source, translation] : *entries) {
        table_.insert_or_assign(std::move(source),
                                rightToLeft ? prepareRightToLeft(translation, shaping) : std::move(translation));
    }
    return kMoOk;
}

int moFileReader::ReadString(std::string_view catalog, const char* /*lang*/)
{
    std::optional<Entries> entries = parseCatalog(catalog);
    if (!entries) {
        error_ = kMoInvalidText;
        return kMoInvalid;
    }
    for (auto& [source, translation] : *entries) {
        table_.insert_or_assign(std::move(source), std::move(translation));
    }
    return kMoOk;
}

std::string moFileReader::Lookup(std::string_view id) const
{
    const auto found = table_.find(id);
    return found != table_.end() ? found->second : std::string(id);
}

const std::string& moFileReader::GetErrorDescription() const
{
    return error_;
}

void moFileReader::ClearTable()
{
    table_.clear();
}

unsigned int moFileReader::GetNumStrings() const
{
    return static_cast<unsigned int>(table_.size());
}

moFileReaderSingleton* moFileReaderSingleton::GetInstance()
{
    static moFileReaderSingleton instance;
    return &instance;
}

std::u16string UTF8to16(const char* text)
{
    std::u16string out;
    if (text == nullptr) {
        return out;
    }
    const auto* at = reinterpret_cast<const unsigned char*>(text);
    while (*at != 0) {
        const std::size_t length = utf8Length(*at);
        if (length == 0) {
            ++at;  // a stray continuation byte or an invalid lead
            continue;
        }
        char32_t cp = length == 1 ? *at : (*at & (0xFF >> (length + 1)));
        std::size_t taken = 1;
        while (taken < length && (at[taken] & 0xC0) == 0x80) {
            cp = (cp << 6) | (at[taken] & 0x3F);
            ++taken;
        }
        at += taken;
        // A sequence cut short (also by the terminating zero) is dropped.
        if (taken < length || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string UTF16to8(const char16_t* text)
{
    std::string out;
    if (text == nullptr) {
        return out;
    }
    for (const char16_t* at = text; *at != 0; ++at) {
        const char32_t unit = *at;
        if (isHighSurrogate(unit)) {
            if (isLowSurrogate(at[1])) {
                stage::appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (at[1] - 0xDC00));
                ++at;
            }
        } else if (!isLowSurrogate(unit)) {
            stage::appendUtf8(out, unit);
        }
    }
    return out;
}

void replaceStr(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty()) {
        return;
    }
    if (to.find(from) != std::string::npos) {
        // Searching from the start again would find the inserted text for ever.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        return;
    }
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from)) {
        text.replace(at, from.size(), to);
    }
}

} // namespace moFileLib
