// The bar display: how much of its picture it draws, from the left.
#include "stage/scene/SpriteFrame.h"
#include "stage/ui/ProgressBar.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

using uitest::Frame;

// Draws a 40 x 10 bar at different percentages and measures which columns carry ink. With its left
// edge at x 10, a bar at p percent should end at column 10 + 40 * p / 100 - 1. The tests share one
// frame and rely on each draw replacing the previous picture. They cover a plain texture, a
// two-coloured one that tells cutting from squeezing, an atlas frame stored turned, and tinting.
class ProgressBarTest : public ::testing::Test {
protected:
    // A 40 x 10 bar with its bottom-left corner at (10, 10).
    RefPtr<ProgressBar> bar(RefPtr<Sprite> sprite)
    {
        auto b = ProgressBar::create(std::move(sprite));
        b->setAnchorPoint({0, 0});
        b->setPosition(10, 10);
        return b;
    }
    Frame frame_{60, 30};
};

TEST_F(ProgressBarTest, DrawsOnlyTheLeftPartThePercentageAsksFor)
{
    auto b = bar(Sprite::createWithTexture(uitest::solidTexture(40, 10, {255, 0, 0, 255})));
    EXPECT_EQ(b->getContentSize(), Size(40, 10));
    struct Case {
        float percent;
        // For 25 % this is 10 + 10 - 1 = 19.
        int lastColumn;  // -1: nothing drawn
    };
    // The values 150 and -20 must act like 100 and 0.
    for (const Case c : {Case{100, 49}, Case{50, 29}, Case{25, 19}, Case{0, -1}, Case{150, 49}, Case{-20, -1}}) {
        b->setPercentage(c.percent);
        frame_.draw(*b);
        const auto ink = frame_.find(uitest::isRed);
        if (c.lastColumn < 0) {
            EXPECT_FALSE(ink) << c.percent;
            continue;
        }
        ASSERT_TRUE(ink) << c.percent;
        EXPECT_EQ(ink->minX, 10) << c.percent;
        EXPECT_EQ(ink->maxX, c.lastColumn) << c.percent;
        EXPECT_EQ(ink->minY, 10);
        EXPECT_EQ(ink->maxY, 19);
    }
    // The stored percentage is itself limited to 100, not just the drawn width.
    b->setPercentage(150);
    EXPECT_EQ(b->getPercentage(), 100);
}

TEST_F(ProgressBarTest, TheLeftPartIsTheLeftOfThePictureNotASqueezedWhole)
{
    // Left half red, right half blue: at 50 % only red shows.
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            px.insert(px.end(), {static_cast<std::uint8_t>(x < 20 ? 255 : 0), 0,
                                 static_cast<std::uint8_t>(x < 20 ? 0 : 255), 255});
    auto texture = Texture::createFromPixels(40, 10, px.data(), "halves");
    // Smooth filtering would blend red and blue where the halves meet and blur the exact columns
    // checked below.
    texture->setFilter(TextureFilter::Nearest);
    auto b = bar(Sprite::createWithTexture(texture));
    b->setPercentage(50);
    frame_.draw(*b);
    const auto red = frame_.find(uitest::isRed);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->maxX, 29);
    // A whole picture squeezed into half the width would show blue in columns 20..29.
    EXPECT_FALSE(frame_.find(uitest::isBlue));
    b->setPercentage(75);
    frame_.draw(*b);
    const auto blue = frame_.find(uitest::isBlue);
    ASSERT_TRUE(blue);
    // At 75 % the bar covers columns 10..39, and the blue half begins 20 pixels in, at 30.
    EXPECT_EQ(blue->minX, 30);
    EXPECT_EQ(blue->maxX, 39);
}

TEST_F(ProgressBarTest, ATurnedAtlasFrameIsCutOnItsPicturesLeftToo)
{
    // A 10 x 40 page holding a 40 x 10 picture turned clockwise: the picture's left edge is the
    // page's top row. Rows 0..19 red (the picture's left half), rows 20..39 blue.
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 10; ++x)
            px.insert(px.end(), {static_cast<std::uint8_t>(y < 20 ? 255 : 0), 0,
                                 static_cast<std::uint8_t>(y < 20 ? 0 : 255), 255});
    auto page = Texture::createFromPixels(10, 40, px.data(), "turned");
    page->setFilter(TextureFilter::Nearest);
    // The rectangle gives the picture's upright size, 40 x 10, although on the page it takes up 10
    // x 40; the flag says that it is turned.
    auto frame = SpriteFrame::create(page, {0, 0, 40, 10}, true, {}, {40, 10});
    auto b = bar(Sprite::createWithSpriteFrame(frame));
    EXPECT_EQ(b->getContentSize(), Size(40, 10));
    // Half of the picture is the page's top 20 rows. Cutting the page's left 5 columns instead
    // would leave both colours visible.
    b->setPercentage(50);
    frame_.draw(*b);
    const auto red = frame_.find(uitest::isRed);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->minX, 10);
    EXPECT_NEAR(red->maxX, 29, 1);
    EXPECT_FALSE(frame_.find(uitest::isBlue));
}

TEST_F(ProgressBarTest, ItsColourTintsThePicture)
{
    // The texture is white, so the tint alone decides the colour that is drawn.
    auto b = bar(Sprite::createWithTexture(uitest::solidTexture(40, 10, {255, 255, 255, 255})));
    b->setColor({0, 255, 0});
    b->setPercentage(100);
    frame_.draw(*b);
    EXPECT_TRUE(frame_.find(uitest::isGreen));
    EXPECT_FALSE(frame_.find([](Color4B c) { return c.r > 60 || c.b > 60; }));
}

} // namespace
} // namespace stage
