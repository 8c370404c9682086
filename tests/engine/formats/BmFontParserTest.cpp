// Tests of the BMFont text parser: metrics, pages, glyph and kerning look-up, and bad files.
#include "stage/formats/BmFontParser.h"

#include "FormatTestSupport.h"

#include <gtest/gtest.h>

using namespace stage;

namespace {

TEST(BmFontParser, ReadsMetricsPagesGlyphsAndKerning)
{
    const auto result = parseBmFont(formats_test::readFixture("digits.fnt"), "fonts/digits.fnt");
    ASSERT_TRUE(result.ok()) << result.error();
    const BitmapFontData& font = result.value();
    EXPECT_EQ(font.face, "DejaVu Sans Bold");
    EXPECT_EQ(font.size, 32);
    EXPECT_EQ(font.lineHeight, 38);
    EXPECT_EQ(font.base, 30);
    EXPECT_EQ(font.scaleWidth, 128);
    EXPECT_EQ(font.scaleHeight, 64);
    // Page names stay as written in the file, including the blank inside the quoted second name.
    // The paths are joined to the font's folder and the dots folded away: fonts/ plus
    // ../shared/digits 1.png becomes shared/digits 1.png.
    EXPECT_EQ(font.pageFiles, (std::vector<std::string>{"digits_0.png", "../shared/digits 1.png"}));
    EXPECT_EQ(font.pagePaths, (std::vector<std::string>{"fonts/digits_0.png", "shared/digits 1.png"}));

    ASSERT_EQ(font.glyphs.size(), 5u);
    const BitmapGlyph* zero = font.glyph(U'0');
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->x, 0);
    EXPECT_EQ(zero->width, 18);
    EXPECT_EQ(zero->height, 24);
    EXPECT_EQ(zero->xOffset, 1);
    EXPECT_EQ(zero->yOffset, 7);
    EXPECT_EQ(zero->xAdvance, 20);
    EXPECT_EQ(zero->page, 0);

    const BitmapGlyph* jin = font.glyph(U'\u91D1');  // beyond Latin-1
    ASSERT_NE(jin, nullptr);
    // A negative offset must survive, so the field has to be read as a signed number.
    EXPECT_EQ(jin->xOffset, -2);
    EXPECT_EQ(jin->page, 1);
    // This code point does not fit in 16 bits. A look-up with a narrower key would search for F48E
    // instead.
    const BitmapGlyph* gem = font.glyph(U'\U0001F48E');  // beyond the basic plane
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->channel, 15);
    // A character the font lacks gives null, not a substitute glyph. The choice of a fallback is
    // left to the caller.
    EXPECT_EQ(font.glyph(U'A'), nullptr);
    EXPECT_EQ(font.glyph(U' ')->xAdvance, 10);

    // Kerning depends on the order of the pair: 1 then 0 gives -2, but 0 then 1 gives 1. A pair
    // that is not listed gives 0, so callers need no check.
    EXPECT_EQ(font.kerning(U'1', U'0'), -2);
    EXPECT_EQ(font.kerning(U'0', U'1'), 1);
    EXPECT_EQ(font.kerning(U'0', U'0'), 0);
}

TEST(BmFontParser, WindowsLineEndingsAndBlankLinesAreAccepted)
{
    // Splitting at the line feed alone would leave a carriage return stuck to the last value of
    // each line and spoil numbers and names there.
    const auto result = parseBmFont(formats_test::readFixture("crlf.fnt"), "crlf.fnt");
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result->face, "Crlf");
    // The sign of the size is kept as it stands in the file, so code that scales by it must expect
    // negative values.
    EXPECT_EQ(result->size, -12);
    EXPECT_EQ(result->pageFiles, std::vector<std::string>{"c.png"});
    ASSERT_NE(result->glyph(U'A'), nullptr);
    EXPECT_EQ(result->glyph(U'A')->xAdvance, 9);
}

// A row of the table below: a label for the trace, the font text, and a part of the expected
// message, which for many rows includes the line number.
struct BadFont {
    const char* what;
    std::string text;
    const char* expected;
};

TEST(BmFontParser, BadFilesAreRefusedWithTheFileLineAndCause)
{
    const std::string common = "common lineHeight=10 base=8 scaleW=32 scaleH=32 pages=1\npage id=0 file=\"p.png\"\n";
    // A valid line for character 65. It is repeated for the duplicate row and used once where a
    // declared count is too high.
    const std::string good = "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n";
    // Some rows sit just past a limit. A char at x=30 and 8 wide ends at 38, and one at y=25 and 8
    // high ends at 33, both beyond 32. Id 1114112 is one more than the highest Unicode code point,
    // 1114111. Page ids count from 0, so with one page id 1 is already refused, and with pages=2
    // and only id 0 present it is page 1 that is missing.
    const std::vector<BadFont> cases = {
        {"empty text", "", "no common line"},
        {"binary form", std::string("BMF\x03\x01", 5), "binary BMFont"},
        {"XML form", "<?xml version=\"1.0\"?><font/>", "XML BMFont"},
        {"no common", "info face=\"x\"\npage id=0 file=\"p.png\"\n", "line 2: page comes before the common line"},
        {"common twice", common + common, "line 3: a second common line"},
        {"common without scaleW", "common lineHeight=10 base=8 scaleH=32 pages=1\n", "line 1: common has no scaleW"},
        {"common with zero pages", "common lineHeight=10 base=8 scaleW=32 scaleH=32 pages=0\n", "bad pages \"0\""},
        {"word in a number", "common lineHeight=ten base=8 scaleW=32 scaleH=32 pages=1\n", "bad lineHeight \"ten\""},
        {"number with trailing junk", common + "char id=65 x=0 y=0 width=8px height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n", "line 3: char has a bad width \"8px\""},
        {"missing page", "common lineHeight=10 base=8 scaleW=32 scaleH=32 pages=2\npage id=0 file=\"p.png\"\n", "page 1 of 2 is missing"},
        {"page id beyond pages", common + "page id=1 file=\"q.png\"\n", "line 3: page has a bad id \"1\""},
        {"page twice", common + "page id=0 file=\"q.png\"\n", "line 3: page 0 appears twice"},
        {"page without file", "common lineHeight=10 base=8 scaleW=32 scaleH=32 pages=1\npage id=0\n", "line 2: page 0 has no file"},
        {"unterminated quote", "info face=\"Open Sans\ncommon lineHeight=10\n", "line 1: the value of face has no closing quote"},
        {"stray word", "info face=x bold\n", "line 1: \"bold\" is not key=value"},
        {"char before common", "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n", "char comes before the common line"},
        {"char without xadvance", common + "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 page=0\n", "line 3: char has no xadvance"},
        {"char on a missing page", common + "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=1\n", "char has a bad page \"1\""},
        {"char outside the page", common + "char id=66 x=30 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n", "line 3: char 66 lies outside the 32x32 page"},
        {"char below the page", common + "char id=66 x=0 y=25 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n", "char 66 lies outside"},
        {"negative char id", common + "char id=-1 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n", "char has a bad id \"-1\""},
        {"char id beyond Unicode", common + "char id=1114112 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n", "bad id"},
        {"char twice", common + good + good, "char 65 appears twice"},
        {"chars count too high", common + "chars count=2\n" + good, "chars count=2 but 1 char lines"},
        {"kernings count too high", common + good + "kernings count=1\n", "kernings count=1 but 0 kerning lines"},
        {"kerning without amount", common + good + "kerning first=65 second=65\n", "line 4: kerning has no amount"},
    };
    for (const BadFont& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = parseBmFont(c.text, "fonts/broken.fnt");
        ASSERT_FALSE(result.ok());
        // The path passed to the parser must open the message, so a user can tell which font is
        // bad; the cause may follow anywhere after it.
        EXPECT_EQ(result.error().rfind("fonts/broken.fnt: ", 0), 0u) << result.error();
        EXPECT_NE(result.error().find(c.expected), std::string::npos) << result.error();
    }
}

TEST(BmFontParser, AFileCutInsideItsHeaderOrItsCharsIsRefused)
{
    const std::string good = formats_test::readFixture("digits.fnt");
    // The uncut file has to parse first. Otherwise the refusals below could have another reason
    // than the cut.
    ASSERT_TRUE(parseBmFont(good, "f.fnt").ok());
    // A cut right after the page lines leaves a valid font without glyphs; before that the
    // header is incomplete, and inside the chars the count on the chars line tells.
    const std::size_t headerEnd = good.find("\nchars count");
    // Position of the first char line, just after the line break that ends the chars count line.
    const std::size_t charsBegin = good.find('\n', headerEnd + 1) + 1;
    const std::size_t charsEnd = good.find("\nkernings");
    // Without a kernings line charsEnd would be npos and the loop below would practically never
    // end.
    ASSERT_NE(charsEnd, std::string::npos);
    // Tries a cut at every single byte and stops before charsEnd, because a cut there would keep
    // every char line whole.
    for (std::size_t n = 0; n < charsEnd; ++n) {
        // Cuts from the end of the header through the chars count line are skipped, since not all
        // of them are errors: the first gives the font without glyphs described above.
        if (n >= headerEnd && n < charsBegin)
            continue;
        EXPECT_FALSE(parseBmFont(std::string_view(good).substr(0, n), "f.fnt").ok()) << "cut at " << n;
    }
}

} // namespace
