// The fixed shape of the two mine maps, and their TMX text read back by the engine's parser.
#include "map_gen/MineLayout.h"
#include "map_gen/MineTiles.h"
#include "map_gen/TmxWriter.h"

#include "stage/formats/TmxParser.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Finds the first layer whose name matches exactly. The reference points into the caller's vector,
// so the vector has to stay alive while it is used; the tests keep it in a local. An unknown name
// throws, which fails the test at once instead of checking the wrong cells.
const tools::GridLayer& layer(const std::vector<tools::GridLayer>& layers, const std::string& name)
{
    for (const tools::GridLayer& l : layers)
        if (l.name == name)
            return l;
    throw std::runtime_error("no layer " + name);
}

// The three earth ids as plain numbers, the same set the lower map's row 70 must contain.
bool isEarth(int id) { return id == 2 || id == 3 || id == 4; }

tools::TilesetImage shippedTileset()
{
    tools::TilesetImage ts;
    ts.name = "dx_tile";
    ts.source = "dx_tile.png";
    // The numbers have to agree: 8 tiles of 126, 7 gaps of 2 and a margin of 1 on both sides make
    // 1008 + 14 + 2 = 1024 pixels, and 8 columns by 8 rows give the 64 tiles.
    ts.imageWidth = ts.imageHeight = 1024;
    ts.tileWidth = ts.tileHeight = 126;
    ts.spacing = 2;
    ts.margin = 1;
    ts.columns = 8;
    ts.tileCount = 64;
    return ts;
}

} // namespace

TEST(MineLayout, TheUpperMapHasTheTownOnTheSurfaceAndTheEntranceLeftOfTheHouse)
{
    const auto layers = tools::buildMineLayers(tools::MapPart::Upper);
    const auto& game = layer(layers, "game");
    const auto& bg = layer(layers, "background");
    // Asserted rather than expected, because the checks below read cells at fixed coordinates
    // inside this size.
    ASSERT_EQ(game.width, 100);
    ASSERT_EQ(game.height, 150);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(game.at(x, y), 0) << "sky at " << x << "," << y;
    // House, saloon door and bank stand on the walk path, where no dig can start.
    for (int x : {33, 34, 37, 42, 43})
        EXPECT_EQ(game.at(x, 4), tools::tile::kSurfaceWalk) << x;
    // Taken from a default MineShape, so the test follows the shape when its entrance moves; 33 is
    // the leftmost building column checked above.
    const int entrance = tools::MineShape{}.entranceColumn;
    EXPECT_LT(entrance, 33);
    EXPECT_EQ(game.at(entrance, 4), tools::tile::kUnderground);
    EXPECT_EQ(layer(layers, "front").at(entrance, 4), tools::tile::kMinePortal);
    // A ladder shaft leads down from the entrance and back up, inside the diggable mine.
    const int shaftRows = tools::MineShape{}.shaftRows;
    // Row 4 is the surface, so the shaft starts at row 5. With a shaftRows of 3, for example, rows
    // 5 to 7 must be ladder and row 8 earth.
    for (int y = 5; y < 5 + shaftRows; ++y) {
        EXPECT_EQ(game.at(entrance, y), tools::tile::kLadder) << y;
        EXPECT_EQ(bg.at(entrance, y), tools::tile::kUnderground) << y;
    }
    EXPECT_TRUE(isEarth(game.at(entrance, 5 + shaftRows))) << "the shaft ends on earth";
    // Elsewhere the crust under the surface cannot be dug.
    for (int x = 1; x < 99; ++x) {
        // The shaft pierces the crust at row 5, so its column is the one exception.
        if (x != entrance) {
            EXPECT_NE(bg.at(x, 5), tools::tile::kUnderground) << x;
        }
    }
}

TEST(MineLayout, EveryUndergroundCellIsEarthUnderFogBetweenTheWalls)
{
    for (auto part : {tools::MapPart::Upper, tools::MapPart::Lower}) {
        const auto layers = tools::buildMineLayers(part);
        const auto& game = layer(layers, "game");
        const auto& bg = layer(layers, "background");
        const auto& fog = layer(layers, "fog");
        // The upper map has the sky, the surface and the crust in rows 0 to 5, so its underground
        // starts at row 6; the lower map is underground from its top row.
        const int first = part == tools::MapPart::Upper ? 6 : 0;
        for (int y = first; y < game.height; ++y) {
            EXPECT_EQ(game.at(0, y), tools::tile::kBorder);
            EXPECT_EQ(game.at(99, y), tools::tile::kBorder);
            EXPECT_NE(bg.at(0, y), tools::tile::kUnderground);
            for (int x = 0; x < 100; ++x) {
                // Checked before the wall columns are left out, so the fog has to cover them as
                // well.
                EXPECT_NE(fog.at(x, y), 0);
                const int id = game.at(x, y);
                // Diggable earth and the underground marker always go together (the
                // entrance's ladder shaft is underground too).
                const bool shaft = part == tools::MapPart::Upper && x == tools::MineShape{}.entranceColumn &&
                                   id == tools::tile::kLadder;
                // The exemption is narrow: a ladder in another column, or anywhere in the lower
                // map, still fails if its background is marked underground.
                if (x > 0 && x < 99 && !shaft) {
                    // Comparing the two booleans catches both errors: earth without the marker,
                    // and the marker behind something that is not earth.
                    EXPECT_EQ(isEarth(id), bg.at(x, y) == tools::tile::kUnderground) << x << "," << y << " id " << id;
                }
            }
        }
    }
}

TEST(MineLayout, TheLowerMapEndsInBedrock)
{
    const auto layers = tools::buildMineLayers(tools::MapPart::Lower);
    const auto& game = layer(layers, "game");
    for (int x = 1; x < 99; ++x) {
        EXPECT_EQ(game.at(x, 149), tools::tile::kBedrock);
        EXPECT_EQ(game.at(x, 148), tools::tile::kBedrock);
    }
    // A set drops repeats, so equality means that all three kinds occur in this row and no other
    // id does.
    std::set<int> earthKinds;
    for (int x = 1; x < 99; ++x)
        earthKinds.insert(game.at(x, 70));
    EXPECT_EQ(earthKinds, (std::set<int>{2, 3, 4}));
}

TEST(TmxWriter, TheEngineReadsBothMapsWithTheirLayersAndTileset)
{
    for (auto part : {tools::MapPart::Upper, tools::MapPart::Lower}) {
        const auto layers = tools::buildMineLayers(part);
        const std::string text = tools::tmxText(layers, shippedTileset());
        // The text is parsed under a path in "tile/", and that directory is expected in front of
        // the tileset's source: "dx_tile.png" comes back as "tile/dx_tile.png".
        const auto map = stage::parseTmx(text, "tile/dx_A_TEST.tmx");
        ASSERT_TRUE(map) << map.error();
        EXPECT_EQ(map->width, 100);
        EXPECT_EQ(map->height, 150);
        EXPECT_EQ(map->tileWidth, 126);
        EXPECT_EQ(map->tileHeight, 126);
        ASSERT_EQ(map->tilesets.size(), 1u);
        EXPECT_EQ(map->tilesets[0].imagePath, "tile/dx_tile.png");
        EXPECT_EQ(map->tilesets[0].spacing, 2);
        EXPECT_EQ(map->tilesets[0].margin, 1);
        EXPECT_EQ(map->tilesets[0].tileCount, 64);
        for (const char* name : {"game", "fog", "front", "background"}) {
            const stage::TmxLayer* read = map->layer(name);
            ASSERT_NE(read, nullptr) << name;
            const auto& written = layer(layers, name);
            // Ids are compared without an offset, so a layer's cells must hold the same numbers as
            // the gids in the file, with 0 staying 0. The assert stops at the first difference
            // instead of reporting up to 15000 cells per layer.
            for (int y = 0; y < 150; ++y)
                for (int x = 0; x < 100; ++x)
                    ASSERT_EQ(read->gidAt(x, y), static_cast<std::uint32_t>(written.at(x, y))) << name << x << "," << y;
        }
    }
}
