// The built asset tree: every MANIFEST entry exists and loads the way the game will load it.
#include "ManifestEntries.h"

#include "stage/formats/AtlasParser.h"
#include "stage/formats/BmFontParser.h"
#include "stage/formats/TmxParser.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks a built asset tree on disk against the manifest and against the frames, sizes, pixels and
// glyphs that the tests list. Paths are relative to the folder named by DELVIX_ASSETS, and the
// fixture skips its tests when that is unset or empty. Text formats go through readFile into the
// engine's parsers, and images go through loadPicture into SDL surfaces. The manifest test chooses
// its checks by role; the later tests pin down details that a successful load would not reveal.
std::string assetDir()
{
    const char* dir = std::getenv("DELVIX_ASSETS");
    return dir ? dir : "";
}

// Returns the bytes unchanged, since binary mode prevents newline translation. A file that cannot
// be opened gives an empty string, so callers detect it by the empty result or by a failed parse.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The caller owns the surface, and the pointer frees it with SDL_FreeSurface. A failed load gives
// a null pointer, which the tests check before they read the size or pixels.
SurfacePtr loadPicture(const std::string& relative)
{
    return SurfacePtr(IMG_Load((assetDir() + "/" + relative).c_str()), SDL_FreeSurface);
}

// MANIFEST as path -> role.
std::map<std::string, std::string> manifest()
{
    return toolstest::manifestEntries(readFile(DELVIX_MANIFEST));
}

class BuiltAssets : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so no test goes on to build paths
    // from an empty folder name.
    void SetUp() override
    {
        if (assetDir().empty())
            GTEST_SKIP() << "DELVIX_ASSETS is not set";
    }
};

} // namespace

TEST_F(BuiltAssets, EveryManifestEntryLoadsByItsRole)
{
    const auto entries = manifest();
    ASSERT_GT(entries.size(), 10u);
    // TTF_OpenFont in the font branch works only after this call; TTF_Quit after the loop matches
    // it.
    ASSERT_EQ(TTF_Init(), 0);
    for (const auto& [path, role] : entries) {
        const std::string full = assetDir() + "/" + path;
        const std::string bytes = readFile(full);
        // This also catches a missing file, because readFile returns nothing for one. For the
        // licence role it is the whole check.
        ASSERT_FALSE(bytes.empty()) << path;
        if (role == "map") {
            const auto map = stage::parseTmx(bytes, path);
            ASSERT_TRUE(map) << map.error();
            EXPECT_EQ(map->width, 100) << path;
            EXPECT_EQ(map->height, 150) << path;
            EXPECT_EQ(map->tileHeight, 126) << path;
            for (const char* name : {"game", "fog", "front", "background"})
                EXPECT_NE(map->layer(name), nullptr) << path << " " << name;
            ASSERT_EQ(map->tilesets.size(), 1u);
            // The image source is relative to the map's own folder, so tile/ is put in front.
            // Atlas and font page paths below are used as the parser returns them.
            const auto page = loadPicture("tile/" + map->tilesets[0].imageSource);
            ASSERT_TRUE(page) << map->tilesets[0].imagePath;
            EXPECT_EQ(page->w, map->tilesets[0].imageWidth);
            EXPECT_EQ(page->h, map->tilesets[0].imageHeight);
        } else if (role == "atlas") {
            const auto atlas = stage::parseAtlasPlist(bytes, path);
            ASSERT_TRUE(atlas) << atlas.error();
            const auto page = loadPicture(atlas->texturePath);
            ASSERT_TRUE(page) << atlas->texturePath;
            // Frame rectangles are positions on the page, so a picture of another size than the
            // property list states would not match them.
            EXPECT_EQ(page->w, atlas->pageWidth);
            EXPECT_EQ(page->h, atlas->pageHeight);
        } else if (role == "picture" || role == "tileset" || role == "atlas-page" || role == "bitmap-font-page") {
            EXPECT_TRUE(loadPicture(path)) << path << ": " << IMG_GetError();
        } else if (role == "bitmap-font") {
            const auto font = stage::parseBmFont(bytes, path);
            ASSERT_TRUE(font) << font.error();
            ASSERT_EQ(font->pagePaths.size(), 1u);
            EXPECT_TRUE(loadPicture(font->pagePaths[0])) << font->pagePaths[0];
        } else if (role == "font") {
            TTF_Font* font = TTF_OpenFont(full.c_str(), 20);
            EXPECT_NE(font, nullptr) << path << ": " << TTF_GetError();
            if (font)
                TTF_CloseFont(font);
        } else if (role == "sound") {
            SDL_AudioSpec spec{};
            Uint8* data = nullptr;
            Uint32 length = 0;
            // On success SDL allocates the sample buffer, which SDL_FreeWAV has to release. The
            // length is in bytes, not samples.
            ASSERT_NE(SDL_LoadWAV(full.c_str(), &spec, &data, &length), nullptr) << path << ": " << SDL_GetError();
            EXPECT_GT(length, 1000u) << path;
            SDL_FreeWAV(data);
        } else if (role == "music") {
            // An MPEG audio frame starts with 11 set sync bits.
            ASSERT_GE(bytes.size(), 2u);
            EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF) << path;
            // The first byte gives eight sync bits and the mask keeps the top three of the second:
            // 0xFB & 0xE0 is 0xE0. A file that opens with an ID3 tag fails, since its first byte
            // is the letter I.
            EXPECT_EQ(static_cast<unsigned char>(bytes[1]) & 0xE0, 0xE0) << path;
        } else if (role == "catalog") {
            // A little-endian GNU MO catalog; game_tests reads each one whole through the reader.
            ASSERT_GE(bytes.size(), 28u) << path;
            // These bytes are the catalog magic number 0x950412DE stored lowest byte first; a
            // big-endian catalog would have them reversed.
            EXPECT_EQ(bytes.substr(0, 4), std::string("\xDE\x12\x04\x95", 4)) << path;
        } else if (role != "licence") {
            // A role added to the manifest needs a branch here, or its entries fail.
            ADD_FAILURE() << path << " has the unknown role " << role;
        }
    }
    TTF_Quit();
}

TEST_F(BuiltAssets, TheAtlasesHoldEveryFrameTheGameAsksFor)
{
    const auto miner = stage::parseAtlasPlist(readFile(assetDir() + "/images/player1.plist"), "images/player1.plist");
    ASSERT_TRUE(miner) << miner.error();
    for (const char* name : {"idle001.png", "idle101.png", "idle102.png", "idle103.png", "walk100.png", "walk101.png",
                             "walk102.png", "walk103.png", "walk104.png", "walk105.png", "pick001.png", "pick002.png",
                             "pick003.png", "pick004.png", "pick005.png", "pick006.png"})
        EXPECT_NE(miner->frame(name), nullptr) << name;

    const auto tiles = stage::parseAtlasPlist(readFile(assetDir() + "/tile/dx_tile.plist"), "tile/dx_tile.plist");
    ASSERT_TRUE(tiles) << tiles.error();
    for (const char* name :
         {"41_block_map.png", "42_block_blue.png", "43_block_blue_small.png", "44_block_green.png",
          "45_block_green_small.png", "46_block_red.png", "47_block_red_small.png", "48_block_white.png",
          "49_block_white_small.png", "50_coal.png", "51_fossil001.png", "52_fossil002.png", "53_fossil003.png",
          "54_gold.png", "55_iron.png", "56_platinum.png", "57_silver.png", "58_uranium.png", "61_final_gem.png",
          "62_final_gem.png", "63_final_gem.png", "64_final_gem.png"})
        EXPECT_NE(tiles->frame(name), nullptr) << name;
}

TEST_F(BuiltAssets, TheGameAtlasesHoldTheItemHouseRobotBankAndFlagFrames)
{
    // Pairs an atlas path with the frame names it must hold, so a frame that moved to another
    // atlas fails even though it still exists.
    struct AtlasFrames {
        const char* atlas;
        std::vector<std::string> frames;
    };
    const AtlasFrames table[] = {
        {"images/sprites.plist",
         {"ladder.png", "support003.png", "map.png", "survival.png", "liftcage.png", "warning.png", "walkway.png",
          "teleport.png", "lantern001.png", "chart.png", "pickaxe.png", "handsaw.png", "robot.png", "deco_tent.png",
          "obj_house_stage1.png", "obj_house_stage2.png", "obj_house_stage3.png", "obj_house_stage4.png",
          "obj_house_stage5.png", "obj_house_stage6.png", "obj_house_stage7.png", "hud_cartpanel.png"}},
        {"images/robot.plist",
         {"r_idle001.png", "r_idle002.png", "r_run000.png", "r_run001.png", "r_run002.png", "r_run003.png",
          "r_run004.png", "r_drill000.png", "r_drill001.png", "r_drill002.png", "r_drill003.png", "r_explode000.png",
          "r_explode001.png", "r_explode002.png", "r_explode003.png", "r_explode004.png", "r_explode005.png"}},
        {"images/bank/dx_bank.plist", {"obj_bank_video.png"}},
        {"images/options/flags0.plist", {"obj_flag_zh.png"}},
        {"images/options/flags1.plist", {"obj_flag_en.png"}},
    };
    for (const AtlasFrames& entry : table) {
        const auto atlas = stage::parseAtlasPlist(readFile(assetDir() + "/" + entry.atlas), entry.atlas);
        ASSERT_TRUE(atlas) << atlas.error();
        for (const std::string& name : entry.frames)
            EXPECT_NE(atlas->frame(name), nullptr) << entry.atlas << " " << name;
    }
}

TEST_F(BuiltAssets, PicturesHaveTheSizesTheirLayoutsAssume)
{
    struct Size {
        const char* path;
        int width;
        int height;
    };
    // Full-screen pictures are stretched from the design size; the joystick ring is round.
    const Size table[] = {
        {"images/Delvix_loading.jpg", 800, 480},
        {"images/mainmenu/Delvix_title_hires_v02.png", 800, 480},
        {"images/options/Delvix_mine_bg_v02_sep.png", 800, 480},
        {"images/saloon/bg_sallon.png", 800, 480},
        {"images/bank/bg_bank.png", 800, 480},
        {"images/tent/bg_house.png", 800, 480},
        {"images/joystick/JoystickContainer_norm.png", 320, 320},
        {"images/joystick/JoystickContainer_trans.png", 320, 320},
    };
    for (const Size& entry : table) {
        const auto picture = loadPicture(entry.path);
        ASSERT_TRUE(picture) << entry.path << ": " << IMG_GetError();
        EXPECT_EQ(picture->w, entry.width) << entry.path;
        EXPECT_EQ(picture->h, entry.height) << entry.path;
    }
    // An exploding robot is drawn with anchor 0.25, which centres it on its tile only when the
    // explosion is twice as wide as the robot.
    const auto robot = stage::parseAtlasPlist(readFile(assetDir() + "/images/robot.plist"), "images/robot.plist");
    ASSERT_TRUE(robot) << robot.error();
    const auto* run = robot->frame("r_run000.png");
    const auto* blast = robot->frame("r_explode000.png");
    // Both frames are needed before their widths can be read, so a missing one ends the test here.
    ASSERT_TRUE(run && blast);
    // With a robot 100 wide and a blast 200 wide, the anchor lies 50 in. Placed at the robot's
    // left edge, the blast spans -50 to 150, which is centred on 0 to 100.
    EXPECT_EQ(blast->sourceWidth, 2 * run->sourceWidth);
}

TEST_F(BuiltAssets, EveryTileIdTheMapsUseHasAPictureInTheTileSet)
{
    const auto page = loadPicture("tile/dx_tile.png");
    ASSERT_TRUE(page);
    // The loaded picture may be in another pixel format, even a palette. RGBA32 puts the bytes in
    // the order R, G, B, A on either endianness, so alpha is at offset 3.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(page.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    // A cell holds a picture when some pixel inside it is not fully transparent.
    auto drawn = [&](std::uint32_t gid) {
        // Tile ids start at 1 because 0 means an empty cell, while the cells of the picture count
        // from 0.
        const int cell = static_cast<int>(gid) - 1;
        // Cells are 128 apart, eight to a row, with the 126-pixel picture starting one pixel in.
        // Id 42 is cell 41, in column 1 and row 5, so it starts at x 129 and y 641.
        const int x0 = 1 + (cell % 8) * 128;
        const int y0 = 1 + (cell / 8) * 128;
        for (int y = y0; y < y0 + 126; ++y)
            for (int x = x0; x < x0 + 126; ++x) {
                // Rows are stepped by the pitch, in bytes, because a surface may pad its rows
                // beyond width times 4.
                const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
                if (p[3] != 0)
                    return true;
            }
        return false;
    };
    for (const char* mapFile : {"tile/dx_A_TEST.tmx", "tile/dx_B_TEST.tmx"}) {
        const auto map = stage::parseTmx(readFile(assetDir() + "/" + mapFile), mapFile);
        ASSERT_TRUE(map) << map.error();
        for (const stage::TmxLayer& layer : map->layers) {
            // The set reduces a layer to its distinct ids, so each picture is scanned once per
            // layer and reported once.
            std::set<std::uint32_t> used(layer.gids.begin(), layer.gids.end());
            // Id 0 has no picture. Left in, it would become cell -1 and x -127, outside the
            // surface.
            used.erase(0);
            for (std::uint32_t gid : used)
                EXPECT_TRUE(drawn(gid)) << mapFile << " " << layer.name << " uses the empty tile " << gid;
        }
    }
    // Crack stages, structures the player builds, and all collectables.
    for (std::uint32_t gid : {1u, 5u, 6u, 7u, 9u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u, 23u, 41u, 42u,
                              50u, 51u, 53u, 56u, 58u, 61u, 62u, 63u, 64u})
        EXPECT_TRUE(drawn(gid)) << gid;
}

TEST_F(BuiltAssets, TheLightMaskHasAClearCentreAndJoinsItsCovers)
{
    const auto light = loadPicture("images/light.png");
    const auto cover = loadPicture("images/light_cover.png");
    ASSERT_TRUE(light);
    ASSERT_TRUE(cover);
    EXPECT_EQ(light->w, 512);
    EXPECT_EQ(light->h, 512);
    EXPECT_EQ(cover->h, 512);
    SurfacePtr l(SDL_ConvertSurfaceFormat(light.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SurfacePtr c(SDL_ConvertSurfaceFormat(cover.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    // Reads the fourth byte of a pixel, so it is valid only for surfaces already converted to
    // RGBA32.
    auto alpha = [](SDL_Surface* s, int x, int y) {
        return static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
    };
    EXPECT_EQ(alpha(l.get(), 256, 256), 0);
    // The light's left column meets the last column of a cover, and its right column meets the
    // first column of another. Unequal alpha there would show as a seam; the comparison is made at
    // half height only.
    EXPECT_EQ(alpha(l.get(), 0, 256), alpha(c.get(), c->w - 1, 256));
    EXPECT_EQ(alpha(l.get(), 511, 256), alpha(c.get(), 0, 256));
    // The corner must be almost opaque, though not exactly 255.
    EXPECT_GT(alpha(l.get(), 0, 0), 240);
}

TEST_F(BuiltAssets, TheNumberFontCoversDigitsDollarAndSoldInBothLanguages)
{
    const auto font = stage::parseBmFont(readFile(assetDir() + "/cartwheel.fnt"), "cartwheel.fnt");
    ASSERT_TRUE(font) << font.error();
    // A UTF-32 string yields one whole code point per step, so each Chinese character is a single
    // glyph lookup. The cast prints a missing one as a number.
    for (char32_t c : std::u32string(U"0123456789$SOLD售出"))
        EXPECT_NE(font->glyph(c), nullptr) << static_cast<std::uint32_t>(c);
}
