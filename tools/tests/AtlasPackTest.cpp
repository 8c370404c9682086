// The atlas packer's placement, its frame arguments, and its property list read back by the engine.
#include "atlas_pack/FrameArgument.h"
#include "atlas_pack/PlistWriter.h"
#include "atlas_pack/ShelfPacker.h"

#include "stage/formats/AtlasParser.h"

#include <gtest/gtest.h>

namespace {

// Checks the packer's three parts separately: rectangles placed on a page, frame arguments split
// into fields, and a property list that the tools write and the engine parses. packShelves stores
// positions in the caller's items and returns only the page, so the placement test reads both. It
// then compares each pair once with overlapsWithPadding. The last test is a round trip, so writer
// and parser have to agree on the format.
bool overlapsWithPadding(const tools::PackItem& a, const tools::PackItem& b, int padding)
{
    // Two frames clash unless a gap of at least the padding separates them on one axis. With
    // 126-wide frames at x 0 and 128 and padding 2, 128 < 0 + 126 + 2 is false, so they pass; at x
    // 127 they would clash.
    return a.x < b.x + b.width + padding && b.x < a.x + a.width + padding && a.y < b.y + b.height + padding &&
           b.y < a.y + a.height + padding;
}

} // namespace

TEST(ShelfPacker, FramesStayInsideThePageAndKeepThePaddingBetweenThem)
{
    std::vector<tools::PackItem> items;
    for (int i = 0; i < 17; ++i)
        items.push_back({"f" + std::to_string(i), 126, 126});
    items.push_back({"wide", 300, 40});
    items.push_back({"tiny", 5, 7});
    const tools::PackedPage page = tools::packShelves(items, 2);
    // Width 0 is how packShelves reports a refusal, so the positions are worth checking only past
    // this point.
    ASSERT_GT(page.width, 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_GE(items[i].x, 0);
        EXPECT_GE(items[i].y, 0);
        EXPECT_LE(items[i].x + items[i].width, page.width) << items[i].name;
        EXPECT_LE(items[i].y + items[i].height, page.height) << items[i].name;
        for (std::size_t j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(overlapsWithPadding(items[i], items[j], 2)) << items[i].name << " / " << items[j].name;
    }
    // The loop fills indexes 0 to 16, so this frame was added at 17; sorting the caller's vector
    // in place would move it.
    EXPECT_EQ(items[17].name, "wide") << "the caller's order is kept";
}

TEST(ShelfPacker, AFrameWiderThanTheLargestPageIsRefused)
{
    std::vector<tools::PackItem> items{{"huge", 5000, 10}};
    EXPECT_EQ(tools::packShelves(items, 2).width, 0);
}

TEST(FrameArgument, ArgumentsGiveCellNamePathAndCrop)
{
    const auto plain = tools::parseFrameArgument("idle001.png=raster/idle101.png");
    ASSERT_TRUE(plain);
    // -1 stands for no cell given, and the text "-1:" is itself refused as a cell below.
    EXPECT_EQ(plain->cell, -1);
    EXPECT_EQ(plain->name, "idle001.png");
    EXPECT_EQ(plain->path, "raster/idle101.png");
    EXPECT_FALSE(plain->cropped);

    const auto cut = tools::parseFrameArgument("61:62_final_gem.png=/a/gem.png@126,0,126,126");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->cell, 61);
    EXPECT_EQ(cut->path, "/a/gem.png");
    EXPECT_TRUE(cut->cropped);
    EXPECT_EQ(cut->cropX, 126);
    EXPECT_EQ(cut->cropY, 0);
    EXPECT_EQ(cut->cropW, 126);
    EXPECT_EQ(cut->cropH, 126);
}

TEST(FrameArgument, MalformedArgumentsAreRefused)
{
    // In turn: no separator, an empty path, an empty name, a cell that is not a number, a negative
    // cell, then crops with three numbers, a zero width and letters.
    for (const char* bad : {"no-equals-sign", "name=", "=path.png", "x:name=p.png", "-1:name=p.png",
                            "n=p.png@1,2,3", "n=p.png@1,2,0,4", "n=p.png@a,b,c,d"})
        EXPECT_FALSE(tools::parseFrameArgument(bad)) << bad;
}

TEST(PlistWriter, TheEngineReadsBackEveryFrameAndThePage)
{
    // The second name holds characters that XML reserves, so it survives only if the writer
    // escapes them and the parser undoes it.
    const std::vector<tools::PlistFrame> frames{{"idle_1.png", 0, 0, 126, 126}, {"a&b<c>.png", 128, 2, 30, 40}};
    const std::string text = tools::atlasPlist(frames, "player1.png", 256, 128);
    const auto parsed = stage::parseAtlasPlist(text, "images/player1.plist");
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->format, 2);
    EXPECT_EQ(parsed->textureFileName, "player1.png");
    EXPECT_EQ(parsed->pageWidth, 256);
    EXPECT_EQ(parsed->pageHeight, 128);
    ASSERT_EQ(parsed->frames.size(), 2u);
    const stage::AtlasFrame* odd = parsed->frame("a&b<c>.png");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->x, 128);
    EXPECT_EQ(odd->y, 2);
    EXPECT_EQ(odd->width, 30);
    EXPECT_EQ(odd->height, 40);
    EXPECT_EQ(odd->sourceWidth, 30);
    EXPECT_FALSE(odd->rotated);
}
