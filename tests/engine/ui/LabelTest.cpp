// TrueType and bitmap-font labels: their sizes, where their ink lands, fonts that fail.
#include "stage/ui/FontCache.h"
#include "stage/ui/Label.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

using uitest::Frame;
using uitest::kDejaVuSans;

// Builds labels from TrueType and bitmap fonts and checks both the sizes they report and the
// pixels they leave in a frame. The TrueType size tests fetch the label's own font through this
// helper and derive expected widths and heights from it, so no font metric is written down. The
// bitmap tests use a tiny font with known offsets and advances, so their positions are exact.
// Frame coordinates start at the bottom left, with y growing upwards. A failed load here records a
// failure but still returns, so callers have to test the pointer.
RefPtr<TtfFont> dejaVu(int size)
{
    std::string error;
    RefPtr<TtfFont> font = FontCache::instance().ttf(kDejaVuSans, size, &error);
    EXPECT_TRUE(font) << error;
    return font;
}

TEST(TtfLabel, ASingleLineIsAsWideAsItsTextAndOneLineHigh)
{
    auto font = dejaVu(20);
    // The helper's EXPECT lets the test run on, so a null font has to stop it here, before
    // font->measure is called.
    ASSERT_TRUE(font);
    auto label = Label::createWithTTF("Hello world", kDejaVuSans, 20);
    ASSERT_TRUE(label->hasFont());
    EXPECT_EQ(label->getLineCount(), 1u);
    EXPECT_FLOAT_EQ(label->getContentSize().width, static_cast<float>(font->measure("Hello world")));
    EXPECT_FLOAT_EQ(label->getContentSize().height, static_cast<float>(font->height()));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST(TtfLabel, ANewlineAddsALineAndTheWidestLineSetsTheWidth)
{
    auto font = dejaVu(20);
    ASSERT_TRUE(font);
    auto label = Label::createWithTTF("Hi\nthere, miner", kDejaVuSans, 20);
    EXPECT_EQ(label->getLineCount(), 2u);
    EXPECT_FLOAT_EQ(label->getContentSize().width, static_cast<float>(font->measure("there, miner")));
    // The distance between two lines is the larger of the two metrics, so lines do not overlap in
    // a font whose skip is below its height. Two lines are one height plus one step.
    const int step = std::max(font->lineSkip(), font->height());
    EXPECT_FLOAT_EQ(label->getContentSize().height, static_cast<float>(font->height() + step));
}

TEST(TtfLabel, TextWiderThanTheGivenWidthWrapsAndTheBoxKeepsThatWidth)
{
    auto font = dejaVu(20);
    ASSERT_TRUE(font);
    const std::string text = "Always have plenty of ladders with you";
    // Two lines of this width hold at most 2 / 2.5 = 80 % of the text, so at least three are
    // needed. The height of 0 passed below lets the height follow the line count.
    const float width = static_cast<float>(font->measure(text)) / 2.5f;
    auto label = Label::createWithTTF(text, kDejaVuSans, 20, {width, 0});
    EXPECT_GE(label->getLineCount(), 3u);
    EXPECT_FLOAT_EQ(label->getContentSize().width, width);
    const int step = std::max(font->lineSkip(), font->height());
    EXPECT_FLOAT_EQ(label->getContentSize().height,
                    static_cast<float>(font->height() + step * static_cast<int>(label->getLineCount() - 1)));
}

TEST(TtfLabel, GivenDimensionsAreItsContentSize)
{
    auto label = Label::createWithTTF("Ok", kDejaVuSans, 20, {120, 70});
    EXPECT_EQ(label->getContentSize(), Size(120, 70));
    // Both dimensions were given, so longer text must not grow the box.
    label->setString("A much longer text than before");
    EXPECT_EQ(label->getContentSize().width, 120);
    EXPECT_EQ(label->getContentSize().height, 70);
}

TEST(TtfLabel, ChangingTheTextResizesIt)
{
    auto label = Label::createWithTTF("1", kDejaVuSans, 20);
    const float narrow = label->getContentSize().width;
    label->setString("1000000");
    EXPECT_GT(label->getContentSize().width, narrow * 4);
    // Empty text counts as no line at all, so the height drops to 0 and not to one font height.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getLineCount(), 0u);
}

// The ink of a one-word label placed in a 100 x 60 box at the frame's origin.
std::optional<uitest::InkBox> inkIn100x60(TextHAlignment h, TextVAlignment v)
{
    // With its bottom-left corner at (10, 10) the box covers x 10..110 and y 10..70. That leaves a
    // 10 pixel margin in the frame where text spilling out of the box would show up.
    Frame frame(120, 80);
    auto label = Label::createWithTTF("ab", kDejaVuSans, 16, {100, 60}, h, v);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 10);
    frame.draw(*label);
    return frame.ink();
}

TEST(TtfLabel, AlignmentMovesTheTextInsideItsBox)
{
    const auto left = inkIn100x60(TextHAlignment::Left, TextVAlignment::Top);
    const auto centre = inkIn100x60(TextHAlignment::Center, TextVAlignment::Center);
    const auto right = inkIn100x60(TextHAlignment::Right, TextVAlignment::Bottom);
    // A result is empty when nothing was drawn, and the checks below dereference all three.
    ASSERT_TRUE(left && centre && right);
    // Left and top: ink at the box's top-left corner (x 10.., y ..70).
    EXPECT_LE(left->minX, 13);
    EXPECT_GE(left->maxY, 60);
    // Centre: equal margins within a few pixels.
    EXPECT_NEAR((centre->minX + centre->maxX) / 2.0, 60.0, 3.0);
    // The middle of the box is (10 + 70) / 2 = 40. The tolerance is wider than for x because the
    // ink of "ab", which has no descender, need not be centred in the line's height.
    EXPECT_NEAR((centre->minY + centre->maxY) / 2.0, 40.0, 6.0);
    // Right and bottom: ink at the box's bottom-right corner.
    EXPECT_GE(right->maxX, 106);
    EXPECT_LE(right->maxX, 110);
    EXPECT_LE(right->minY, 20);
    EXPECT_GE(right->minY, 10);
}

TEST(TtfLabel, ItsColourTintsTheText)
{
    Frame frame(80, 40);
    auto label = Label::createWithTTF("Gold", kDejaVuSans, 24);
    label->setPosition(40, 20);
    label->setColor({255, 0, 0});
    frame.draw(*label);
    EXPECT_TRUE(frame.find(uitest::isRed));
    // Finding red is not enough, since glyph pixels left untinted could sit beside it. No pixel
    // may keep a noticeable amount of green or blue.
    EXPECT_FALSE(frame.find([](Color4B c) { return c.g > 60 || c.b > 60; }));
}

TEST(TtfLabel, TheSystemFontCoversChineseAndDrawsIt)
{
    std::string error;
    RefPtr<TtfFont> font = FontCache::instance().ttf("", 24, &error);
    ASSERT_TRUE(font) << error;
    // Ink alone would not prove coverage, because a font can draw a placeholder box for a
    // character it lacks.
    EXPECT_TRUE(font->hasGlyph(U'中'));
    EXPECT_TRUE(font->hasGlyph(U'售'));

    Frame frame(120, 40);
    auto label = Label::createWithTTF("中文售出", "", 24);
    ASSERT_TRUE(label->hasFont());
    label->setPosition(60, 20);
    frame.draw(*label);
    const auto ink = frame.ink();
    ASSERT_TRUE(ink);
    // Two characters of about 24 pixels would span some 48, so more than 60 needs at least three
    // of the four to be drawn.
    EXPECT_GT(ink->maxX - ink->minX, 60);
}

TEST(TtfLabel, AMissingFontIsRefusedByNameAndTheLabelDrawsNothing)
{
    // The capture has to exist before the label is created, because createWithTTF is given no
    // error string here and the log is where the failure shows.
    uitest::LogCapture log;
    auto label = Label::createWithTTF("Hello", "fonts/NoSuchFont.ttf", 20);
    EXPECT_TRUE(log.contains("fonts/NoSuchFont.ttf"));
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(label->getString(), "Hello");
    Frame frame(40, 40);
    label->setPosition(20, 20);
    frame.draw(*label);
    EXPECT_FALSE(frame.ink());

    std::string error;
    // This file exists but is a bitmap font description, so the refusal comes from its content and
    // not from a failed lookup.
    EXPECT_FALSE(label->setTTFFont(uitest::dataPath("glyphs.fnt"), 20, &error));
    EXPECT_NE(error.find("glyphs.fnt"), std::string::npos) << error;
    EXPECT_FALSE(label->hasFont());
}

TEST(TtfLabel, FontsAreSharedPerFileAndSize)
{
    auto a = FontCache::instance().ttf(kDejaVuSans, 18);
    auto b = FontCache::instance().ttf(kDejaVuSans, 18);
    auto c = FontCache::instance().ttf(kDejaVuSans, 19);
    // Without this check two null results would compare equal below and pass as sharing.
    ASSERT_TRUE(a && c);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
}

// --- bitmap fonts: glyphs.fnt has 'A' (red, offset 1,2, advance 6), 'B' (green, offset 0,1,
// advance 5), '中' (blue, advance 4), a space (advance 3), line height 10 and kerning A,B = -1.

class BitmapLabel : public ::testing::Test {
protected:
    // Puts the label's bottom-left corner at (10, 10) and draws it. The top of a one-line label is
    // therefore at y 20 and that of a two-line label at y 30.
    RefPtr<Label> place(const std::string& text)
    {
        auto label = Label::createWithBMFont(uitest::dataPath("glyphs.fnt"), text);
        label->setAnchorPoint({0, 0});
        label->setPosition(10, 10);
        frame_.draw(*label);
        return label;
    }
    Frame frame_{60, 50};
};

TEST_F(BitmapLabel, GlyphsArePlacedByOffsetAdvanceAndKerning)
{
    auto label = place("AB");
    ASSERT_TRUE(label->hasFont());
    // 6 for A, -1 kerning, 5 for B.
    EXPECT_EQ(label->getContentSize(), Size(10, 10));
    const auto a = frame_.find(uitest::isRed);
    const auto b = frame_.find(uitest::isGreen);
    ASSERT_TRUE(a && b);
    // The pen starts at 10 and A's offset adds 1. Ink bounds are inclusive, so columns 11..14 make
    // A 4 wide.
    EXPECT_EQ(a->minX, 11);
    EXPECT_EQ(a->maxX, 14);
    EXPECT_EQ(a->maxY, 17);  // top of the line at 20, 2 down
    EXPECT_EQ(a->minY, 12);
    // The pen stands at 10 + 6 - 1 = 15 after A and the kerning, and B's x offset is 0.
    EXPECT_EQ(b->minX, 15);
    EXPECT_EQ(b->maxX, 18);
    EXPECT_EQ(b->maxY, 18);
}

TEST_F(BitmapLabel, ANewlineStartsTheNextLineOneLineHeightLower)
{
    auto label = place("A\nB");
    // The width is the wider advance, 6 for A against 5 for B, and the height is two line heights
    // of 10.
    EXPECT_EQ(label->getContentSize(), Size(6, 20));
    const auto a = frame_.find(uitest::isRed);
    const auto b = frame_.find(uitest::isGreen);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->maxY, 27);
    // B starts at the left edge again: the kerning of -1 does not reach across the newline.
    EXPECT_EQ(b->minX, 10);
    EXPECT_EQ(b->maxY, 18);
}

TEST_F(BitmapLabel, AMissingGlyphIsSkippedAndBreaksTheKerningPair)
{
    auto label = place("AzB");
    // The skipped character adds no advance, and A and B no longer count as neighbours: 6 + 5 = 11
    // with no -1, which puts B at 10 + 6 = 16.
    EXPECT_EQ(label->getContentSize(), Size(11, 10));
    const auto b = frame_.find(uitest::isGreen);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->minX, 16);
}

TEST_F(BitmapLabel, ChineseGlyphsAndSpacesAdvanceThePen)
{
    auto label = place("中 A");
    // The advances add up to 4 + 3 + 6 = 13. A's ink begins at 10 + 4 + 3 + 1 = 18.
    EXPECT_EQ(label->getContentSize(), Size(13, 10));
    EXPECT_TRUE(frame_.find(uitest::isBlue));
    const auto a = frame_.find(uitest::isRed);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->minX, 18);
}

TEST_F(BitmapLabel, LinesAreAlignedInsideTheBox)
{
    auto label = Label::createWithBMFont(uitest::dataPath("glyphs.fnt"), "AB\nA", TextHAlignment::Right);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 10);
    frame_.draw(*label);
    // The short line ends where the long one does: A's box is 1..5 of its 6 advance.
    const auto a = frame_.find([](Color4B c) { return uitest::isRed(c); });
    // Both As are red, so the box spans the two of them. The upper one ends at x 14, so the right
    // edge checked below belongs to the lower one.
    ASSERT_TRUE(a);
    EXPECT_EQ(label->getContentSize(), Size(10, 20));
    EXPECT_EQ(a->maxX, 18);  // the lower A: 10 + (10 - 6) + 1 + 3

    label->setHorizontalAlignment(TextHAlignment::Center);
    // Now the box is wider than the text, so the lines are centred in the given 30 and not in the
    // widest line's 10.
    label->setDimensions({30, 20});
    frame_.draw(*label);
    const auto b = frame_.find(uitest::isGreen);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->minX, 10 + 10 + 5);  // (30 - 10) / 2, then A's advance and the kerning
}

TEST(BitmapLabelErrors, MissingMalformedOrPagelessFontsAreRefusedByName)
{
    struct Case {
        std::string file;
        // The text the message must contain. It is not always the font file: when the font's page
        // image is absent, the image is what must be named.
        std::string named;
    };
    const Case cases[] = {
        {uitest::dataPath("nothing_here.fnt"), "nothing_here.fnt"},
        {uitest::dataPath("malformed.fnt"), "malformed.fnt"},
        {uitest::dataPath("missing_page.fnt"), "no_such_page.png"},
    };
    for (const Case& c : cases) {
        uitest::LogCapture log;
        auto label = Label::createWithBMFont(c.file, "AB");
        EXPECT_FALSE(label->hasFont()) << c.file;
        EXPECT_TRUE(log.contains(c.named)) << c.file;
        std::string error;
        // The same failure is checked by both routes: creation reports it to the log, while
        // setBMFont returns false and fills the error string.
        EXPECT_FALSE(label->setBMFont(c.file, &error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        Frame frame(40, 40);
        label->setPosition(20, 20);
        frame.draw(*label);
        EXPECT_FALSE(frame.ink()) << c.file;
    }
}

} // namespace
} // namespace stage
