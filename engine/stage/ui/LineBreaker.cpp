/*
 * Turns text into lines in stages: breakLines cuts at line feeds, segments divides a paragraph
 * into views that cover it without gaps, and breakParagraph packs those greedily, passing a
 * segment too wide for a line to cutWord. Widths come from the caller's measure function, with
 * trailing blanks left out. The views point into the caller's text, while the finished lines are
 * copies.
 */
#include "stage/ui/LineBreaker.h"

#include "stage/base/Utf8.h"

namespace stage {

namespace {

// Scripts written without spaces between words: a line may break before or after any of them.
bool breaksAnywhere(char32_t cp)
{
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// `i` must index the first byte of a sequence inside `s`. The result is 0 when nothing decodes,
// which breaksAnywhere treats as an ordinary character.
char32_t codePointAt(std::string_view s, std::size_t i)
{
    const std::size_t len = utf8SequenceLength(static_cast<unsigned char>(s[i]));
    const std::vector<char32_t> cps = decodeUtf8(s.substr(i, len));
    return cps.empty() ? 0 : cps.front();
}

std::string_view trimRight(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Pieces that stay together: a word with the spaces after it, or one CJK character with its.
std::vector<std::string_view> segments(std::string_view para)
{
    std::vector<std::string_view> out;
    std::size_t start = 0, i = 0;
    // Takes in the blanks after `end` before closing, so no segment but the first can begin with a
    // blank.
    auto close = [&](std::size_t end) {
        while (end < para.size() && isSpace(para[end])) ++end;
        if (end > start) out.push_back(para.substr(start, end - start));
        start = i = end;
    };
    while (i < para.size()) {
        const std::size_t len = std::min(utf8SequenceLength(static_cast<unsigned char>(para[i])), para.size() - i);
        if (isSpace(para[i])) {
            close(i);
        } else if (breaksAnywhere(codePointAt(para, i))) {
            // An open word is closed first without consuming this character; the next pass finds i
            // == start and closes the character by itself.
            if (i > start) close(i);
            else close(i + len);
        } else {
            i += len;
        }
    }
    if (start < para.size()) out.push_back(para.substr(start));
    return out;
}

// Cuts a word too wide for any line between characters, at least one character a piece.
void cutWord(std::string_view word, float maxWidth, const TextMeasure& measure, std::vector<std::string>& lines,
             std::string& line)
{
    std::size_t start = 0, i = 0;
    while (i < word.size()) {
        const std::size_t len = std::min(utf8SequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
        // `i > start` admits a first character of whatever width, so a tiny limit still makes
        // progress. At limit 3 with characters 1 wide, "abcdefg" pushes "abc" and "def".
        if (i > start && measure(trimRight(word.substr(start, i + len - start))) > maxWidth) {
            lines.emplace_back(word.substr(start, i - start));
            start = i;
        }
        i += len;
    }
    // The rest ("g" above) stays open rather than pushed, so the next segment can still join it.
    line = std::string(word.substr(start));
}

void breakParagraph(std::string_view para, float maxWidth, const TextMeasure& measure,
                    std::vector<std::string>& lines)
{
    std::string line;
    for (std::string_view seg : segments(para)) {
        // The line keeps its trailing blanks here so that words stay spaced when joined. At limit
        // 5 with characters 1 wide, "ab cde f" gives "ab", then "cde f".
        const std::string candidate = line + std::string(seg);
        if (measure(trimRight(candidate)) <= maxWidth) {
            line = candidate;
            continue;
        }
        if (!line.empty()) lines.emplace_back(trimRight(line));
        line.clear();
        if (measure(trimRight(seg)) <= maxWidth) line = std::string(seg);
        else cutWord(seg, maxWidth, measure, lines, line);
    }
    lines.emplace_back(trimRight(line));
}

} // namespace

std::vector<std::string> breakLines(std::string_view text, float maxWidth, const TextMeasure& measure)
{
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Text with CRLF line ends would otherwise carry the '\r' into the line.
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (maxWidth > 0 && !para.empty()) breakParagraph(para, maxWidth, measure, lines);
        else lines.emplace_back(para);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

} // namespace stage
