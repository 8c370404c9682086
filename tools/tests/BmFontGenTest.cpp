// The bitmap-font generator's UTF-8 decoding and its .fnt text read back by the engine's parser.
#include "bmfont_gen/FntWriter.h"
#include "bmfont_gen/Utf8.h"

#include "stage/formats/BmFontParser.h"

#include <gtest/gtest.h>

// Tests the font generator at both ends: text decoded to code points, and a font description
// written out and parsed again by the engine. Malformed UTF-8 has to give an empty result, not
// replacement characters.
TEST(Utf8, DecodesAsciiLatinAndChinese)
{
    const auto cps = tools::decodeUtf8("$9\xC3\xA9售出");
    ASSERT_TRUE(cps);
    // C3 A9 carries the bits 00011 and 101001, which join to 0xE9.
    EXPECT_EQ(*cps, (std::vector<std::uint32_t>{'$', '9', 0xE9, 0x552E, 0x51FA}));
    // One code point for each encoded length, from one byte to four.
    for (std::uint32_t cp : {0x24u, 0xE9u, 0x552Eu, 0x1F600u})
        EXPECT_EQ(tools::decodeUtf8(tools::encodeUtf8(cp)), (std::vector<std::uint32_t>{cp}));
}

TEST(Utf8, MalformedTextIsRefused)
{
    // In turn: a truncated sequence, a stray continuation byte, an overlong slash, a surrogate, a
    // value above 0x10FFFF, and a truncated end after valid text.
    for (const char* bad : {"\xE5\x94", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xC3"})
        EXPECT_FALSE(tools::decodeUtf8(bad)) << bad;
}

TEST(FntWriter, TheEngineReadsTheFontBack)
{
    tools::FntFont font;
    font.face = "Cartwheel";
    font.size = 64;
    font.lineHeight = 83;
    font.base = 64;
    font.pageWidth = 256;
    font.pageHeight = 128;
    font.pageFile = "cartwheel.png";
    // A glyph with no pixels but an advance, and one with a negative offset, must both survive.
    font.glyphs = {{32, 0, 0, 0, 0, 0, 0, 26}, {0x552E, 10, 20, 60, 62, -1, 8, 66}};
    const auto parsed = stage::parseBmFont(tools::fntText(font), "cartwheel.fnt");
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->face, "Cartwheel");
    EXPECT_EQ(parsed->lineHeight, 83);
    EXPECT_EQ(parsed->base, 64);
    ASSERT_EQ(parsed->pageFiles.size(), 1u);
    EXPECT_EQ(parsed->pageFiles[0], "cartwheel.png");
    ASSERT_EQ(parsed->glyphs.size(), 2u);
    const stage::BitmapGlyph& sold = parsed->glyphs[1];
    EXPECT_EQ(sold.x, 10);
    EXPECT_EQ(sold.y, 20);
    EXPECT_EQ(sold.width, 60);
    EXPECT_EQ(sold.height, 62);
    EXPECT_EQ(sold.xOffset, -1);
    EXPECT_EQ(sold.yOffset, 8);
    EXPECT_EQ(sold.xAdvance, 66);
}
