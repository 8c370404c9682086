// Tests of the atlas property-list parser: frames in order, synonyms, bounds and bad files.
#include "stage/formats/AtlasParser.h"

#include "FormatTestSupport.h"

#include <gtest/gtest.h>

using namespace stage;

namespace {

// Wraps frame entries in a complete plist. The default metadata describes a 64x64 page, which the
// bounds cases rely on. Passing other metadata replaces all of it, so the page size is gone too
// unless the caller writes it again.
std::string atlasWith(const std::string& frames, const std::string& metadata =
    "<key>format</key><integer>2</integer><key>textureFileName</key><string>p.png</string>"
    "<key>size</key><string>{64,64}</string>")
{
    return R"(<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key><dict>)" + frames +
           "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

// One entry of the frames dict: the key, then its dict. Both strings go in unescaped, so callers
// pass ready-made XML as fields.
std::string frameWith(const std::string& name, const std::string& fields)
{
    return "<key>" + name + "</key><dict>" + fields + "</dict>";
}

TEST(AtlasParser, FramesKeepFileOrderAndAreFoundByName)
{
    const auto result = parseAtlasPlist(formats_test::readFixture("sprites.plist"), "images/sprites.plist");
    ASSERT_TRUE(result.ok()) << result.error();
    const AtlasData& atlas = result.value();
    EXPECT_EQ(atlas.format, 2);
    EXPECT_EQ(atlas.textureFileName, "sprites.png");
    // The texture name is resolved against the folder of the plist path given as second argument,
    // while textureFileName keeps the text of the file.
    EXPECT_EQ(atlas.texturePath, "images/sprites.png");
    EXPECT_EQ(atlas.pageWidth, 128);
    EXPECT_EQ(atlas.pageHeight, 128);

    ASSERT_EQ(atlas.frames.size(), 4u);
    const char* const order[] = {"hero_idle_1.png", "hero_idle_2.png", "gem.png", "dot.png"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(atlas.frames[i].name, order[i]);
        // Compares addresses, not contents: frame() has to return a pointer into the frames vector
        // rather than a copy, so the pointer is good only as long as the atlas is.
        EXPECT_EQ(atlas.frame(order[i]), &atlas.frames[i]);
    }
    // An unknown name gives null, which callers must check before using the result.
    EXPECT_EQ(atlas.frame("hero_idle_3.png"), nullptr);

    const AtlasFrame& idle = *atlas.frame("hero_idle_1.png");
    EXPECT_EQ(idle.x, 2);
    EXPECT_EQ(idle.y, 2);
    EXPECT_EQ(idle.width, 40);
    EXPECT_EQ(idle.height, 60);
    EXPECT_FALSE(idle.rotated);
    EXPECT_EQ(idle.sourceWidth, 40);
    EXPECT_EQ(idle.sourceHeight, 60);
}

TEST(AtlasParser, RotatedTrimmedFramesAndSynonymKeysAreRead)
{
    const auto result = parseAtlasPlist(formats_test::readFixture("sprites.plist"), "sprites.plist");
    ASSERT_TRUE(result.ok()) << result.error();
    const AtlasFrame& turned = *result->frame("hero_idle_2.png");
    EXPECT_TRUE(turned.rotated);
    EXPECT_EQ(turned.x, 44);
    // Width and height describe the upright picture, 38x58. The frame lies turned on the page and
    // covers 58x38 there, so pageWidth() and pageHeight() swap the two. Code that cuts the region
    // out of the texture needs the swapped pair.
    EXPECT_EQ(turned.width, 38);
    EXPECT_EQ(turned.height, 58);
    EXPECT_EQ(turned.pageWidth(), 58);
    EXPECT_EQ(turned.pageHeight(), 38);
    // Offsets can be fractions, unlike positions and sizes, where a value such as 8.5 is refused.
    EXPECT_FLOAT_EQ(turned.offsetX, -1.0f);
    EXPECT_FLOAT_EQ(turned.offsetY, -1.5f);
    EXPECT_EQ(turned.sourceWidth, 40);
    EXPECT_EQ(turned.sourceHeight, 62);

    const AtlasFrame& gem = *result->frame("gem.png");
    EXPECT_EQ(gem.y, 100);
    EXPECT_FLOAT_EQ(gem.offsetX, 0.5f);
    EXPECT_EQ(gem.sourceWidth, 17);

    // Without offset, rotation and source size a frame is untrimmed and upright.
    const AtlasFrame& dot = *result->frame("dot.png");
    EXPECT_EQ(dot.sourceWidth, 1);
    EXPECT_FALSE(dot.rotated);
    EXPECT_FLOAT_EQ(dot.offsetX, 0.0f);
}

TEST(AtlasParser, APageWithoutASizeSkipsTheBoundsCheck)
{
    // This metadata has a texture name only. A page width of 0 then means that no size is known,
    // and a frame at 5000 is accepted although it would be refused on the default 64x64 page. The
    // texture name is absolute, so it is not joined to the plist's folder.
    const auto result = parseAtlasPlist(
        atlasWith(frameWith("far.png", "<key>frame</key><string>{{5000,5000},{10,10}}</string>"),
                  "<key>textureFileName</key><string>/abs/p.png</string>"),
        "a.plist");
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result->pageWidth, 0);
    EXPECT_EQ(result->texturePath, "/abs/p.png");
    EXPECT_EQ(result->frames[0].x, 5000);
}

TEST(AtlasParser, AnEmptyFrameListIsAValidAtlas)
{
    // An empty frames dict is fine, whereas a plist without the frames key is refused as "no
    // frames" in the table of bad files.
    const auto result = parseAtlasPlist(atlasWith(""), "a.plist");
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(result->frames.empty());
}

// One row of the table below: a label for the failure trace, the whole file text, and a part of
// the error message that must appear.
struct BadAtlas {
    const char* what;
    std::string xml;
    const char* expected;
};

TEST(AtlasParser, BadFilesAreRefusedWithTheFileAndTheCause)
{
    // A valid 8x8 rectangle at the origin, so that rows about other keys can fail on that key
    // alone.
    const std::string rect = "<key>frame</key><string>{{0,0},{8,8}}</string>";
    // The truncated row is cut inside the opening tag of the frame's dict. The format row holds
    // the text 2 in a string element, so the element type counts, not just the text. A frame at
    // x=60 and 8 wide ends at 68, past 64. The turned frame ends at 10+60=70, while upright it
    // would end at exactly y=64, which still fits. The two equal names have another frame between
    // them, so comparing neighbours would not find the duplicate.
    const std::vector<BadAtlas> cases = {
        {"empty text", "", "not valid XML"},
        {"truncated", atlasWith(frameWith("a.png", rect)).substr(0, 90), "not valid XML"},
        {"not a plist", "<dict/>", "no <plist><dict>"},
        {"no metadata", R"(<plist><dict><key>frames</key><dict/></dict></plist>)", "no metadata"},
        {"no frames", R"(<plist><dict><key>metadata</key><dict><key>textureFileName</key><string>p.png</string></dict></dict></plist>)", "no frames"},
        {"no texture", atlasWith("", "<key>format</key><integer>2</integer>"), "no textureFileName"},
        {"empty texture", atlasWith("", "<key>textureFileName</key><string></string>"), "textureFileName is empty"},
        {"format not integer", atlasWith("", "<key>format</key><string>2</string><key>textureFileName</key><string>p.png</string>"), "format is not an integer"},
        {"bad page size", atlasWith("", "<key>textureFileName</key><string>p.png</string><key>size</key><string>{64}</string>"), "metadata size is not {a,b}"},
        {"key without value", atlasWith("<key>a.png</key>"), "no value for key \"a.png\""},
        {"value without key", atlasWith("<dict/>"), "<dict> where a <key> belongs"},
        {"frame not a dict", atlasWith("<key>a.png</key><string>x</string>"), "frame \"a.png\" is not a dict"},
        {"frame without rectangle", atlasWith(frameWith("a.png", "<key>rotated</key><false/>")), "frame \"a.png\" has no frame rectangle"},
        {"rectangle missing a number", atlasWith(frameWith("a.png", "<key>frame</key><string>{{0,0},{8}}</string>")), "frame \"a.png\" rectangle is not {{x,y},{w,h}}"},
        {"rectangle with a word", atlasWith(frameWith("a.png", "<key>frame</key><string>{{0,zero},{8,8}}</string>")), "is not {{x,y},{w,h}}"},
        {"rectangle with trailing text", atlasWith(frameWith("a.png", "<key>frame</key><string>{{0,0},{8,8}}x</string>")), "is not {{x,y},{w,h}}"},
        {"rectangle as integer element", atlasWith(frameWith("a.png", "<key>frame</key><integer>3</integer>")), "rectangle is not a string"},
        {"negative position", atlasWith(frameWith("a.png", "<key>frame</key><string>{{-1,0},{8,8}}</string>")), "rectangle holds a bad number"},
        {"fractional size", atlasWith(frameWith("a.png", "<key>frame</key><string>{{0,0},{8.5,8}}</string>")), "rectangle holds a bad number"},
        {"huge size", atlasWith(frameWith("a.png", "<key>frame</key><string>{{0,0},{1e300,8}}</string>")), "rectangle holds a bad number"},
        {"bad offset", atlasWith(frameWith("a.png", rect + "<key>offset</key><string>{1,}</string>")), "frame \"a.png\" offset is not {a,b}"},
        {"bad rotated", atlasWith(frameWith("a.png", rect + "<key>rotated</key><string>yes</string>")), "rotated is not <true/> or <false/>"},
        {"bad source size", atlasWith(frameWith("a.png", rect + "<key>sourceSize</key><string>{8,-8}</string>")), "sourceSize holds a bad number"},
        {"outside the page", atlasWith(frameWith("a.png", "<key>frame</key><string>{{60,0},{8,8}}</string>")), "frame \"a.png\" reaches outside the 64x64 page"},
        // Upright this frame fits (8 wide, 60 tall at y=4); turned it covers 60x8 from x=10.
        {"rotated outside the page", atlasWith(frameWith("r.png", "<key>frame</key><string>{{10,4},{8,60}}</string><key>rotated</key><true/>")), "frame \"r.png\" reaches outside"},
        {"duplicate name", atlasWith(frameWith("a.png", rect) + frameWith("b.png", rect) + frameWith("a.png", rect)), "frame \"a.png\" appears twice"},
    };
    for (const BadAtlas& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = parseAtlasPlist(c.xml, "images/broken.plist");
        // ASSERT ends the whole test at the first row that parses, so the rows after it are not
        // checked in that run.
        ASSERT_FALSE(result.ok());
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: the message has to open with the file's path.
        EXPECT_EQ(result.error().rfind("images/broken.plist: ", 0), 0u) << result.error();
        EXPECT_NE(result.error().find(c.expected), std::string::npos) << result.error();
    }
}

} // namespace
