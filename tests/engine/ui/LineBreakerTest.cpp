// Breaking label text into lines, measured with a fake font where every byte is 10 wide.
#include "stage/ui/LineBreaker.h"
#include "stage/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stage {
namespace {

float tenPerByte(std::string_view s) { return 10.0f * static_cast<float>(s.size()); }
// CJK characters are three bytes in UTF-8; make each as wide as one Latin letter pair.
float twentyPerCodePoint(std::string_view s) { return 20.0f * static_cast<float>(decodeUtf8(s).size()); }

struct BreakCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

TEST(LineBreaker, BreaksAtNewlinesAndBetweenWordsThatDoNotFit)
{
    const BreakCase cases[] = {
        {"", 0, {}},
        {"one line", 0, {"one line"}},
        {"a\nb", 0, {"a", "b"}},
        {"a\n", 0, {"a", ""}},
        {"a\r\nb", 0, {"a", "b"}},
        {"no limit at all here", 0, {"no limit at all here"}},
        {"the cat sat", 70, {"the cat", "sat"}},
        {"the cat sat", 110, {"the cat sat"}},
        {"the   cat", 40, {"the", "cat"}},
        {"abcdefgh ij", 30, {"abc", "def", "gh", "ij"}},
        {"ab\ncd ef", 20, {"ab", "cd", "ef"}},
    };
    for (const BreakCase& c : cases)
        EXPECT_EQ(breakLines(c.text, c.width, tenPerByte), c.lines) << '"' << c.text << "\" at " << c.width;
}

TEST(LineBreaker, BreaksBetweenChineseCharactersWithoutSpaces)
{
    EXPECT_EQ(breakLines("你好世界再见", 80, twentyPerCodePoint),
              (std::vector<std::string>{"你好世界", "再见"}));
    // A Latin word next to Chinese text stays whole.
    EXPECT_EQ(breakLines("买ladder", 60, twentyPerCodePoint), (std::vector<std::string>{"买", "lad", "der"}));
}

TEST(Utf8, DecodesChineseAndReplacesMalformedBytes)
{
    EXPECT_EQ(decodeUtf8("A中"), (std::vector<char32_t>{U'A', U'中'}));
    EXPECT_EQ(decodeUtf8("\xE4\xB8"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
    EXPECT_EQ(decodeUtf8("\xC0\xAF!"), (std::vector<char32_t>{0xFFFD, 0xFFFD, U'!'}));
    EXPECT_EQ(decodeUtf8("\xED\xA0\x80"), (std::vector<char32_t>{0xFFFD, 0xFFFD, 0xFFFD}));
}

} // namespace
} // namespace stage
