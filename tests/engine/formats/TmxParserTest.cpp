// Tests of the TMX map parser: every layer encoding, tileset data, and refusal of bad files.
#include "stage/formats/TmxParser.h"

#include "FormatTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace stage;
using formats_test::base64;
using formats_test::littleEndian;

namespace {

// The cells of the fixture's 4x3 layers, row by row from the top, as plain ids. 0 marks an empty
// cell.
const std::vector<std::uint32_t> kFixtureGids = {1, 2, 3, 0, 5, 6, 7, 8, 0, 12, 1, 16};

// Compresses test payloads into a zlib stream. compressBound() gives the worst-case size for the
// buffer, compress() then stores the real length in size, and the buffer is cut to it. The check
// is an EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    EXPECT_EQ(compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    out.resize(size);
    return out;
}

// A 2x2 map with one tileset around the given layer element(s).
std::string mapWith(const std::string& layers, const std::string& tileset =
    R"(<tileset firstgid="1" name="t" tilewidth="8" tileheight="8" tilecount="4" columns="2"><image source="t.png" width="16" height="16"/></tileset>)")
{
    // The map is 2x2, so a layer of the same size needs exactly four cells. The default tileset
    // has four 8x8 tiles in a 16x16 image and so covers ids 1 to 4. A caller that passes its own
    // tileset replaces this one completely.
    return R"(<?xml version="1.0"?><map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">)" +
           tileset + layers + "</map>";
}

// Builds a 2x2 layer with the given attributes on its data element. The default name "game" turns
// up in the expected messages, so both must change together.
std::string layerWith(const std::string& dataAttrs, const std::string& content, const std::string& name = "game")
{
    // The quotes only look unbalanced: each raw literal ends at its closing parenthesis and quote,
    // so the opening quote of the name attribute belongs to the first literal and the closing one
    // to the second.
    return R"(<layer name=")" + name + R"(" width="2" height="2"><data )" + dataAttrs + ">" + content + "</data></layer>";
}

TEST(TmxParser, EveryLayerEncodingYieldsTheSameGidsWithFlipBitsMasked)
{
    const auto result = parseTmx(formats_test::readFixture("encodings.tmx"), "maps/mine/encodings.tmx");
    ASSERT_TRUE(result.ok()) << result.error();
    const TmxMapData& map = result.value();
    EXPECT_EQ(map.width, 4);
    EXPECT_EQ(map.height, 3);
    EXPECT_EQ(map.tileWidth, 16);
    EXPECT_EQ(map.tileHeight, 8);
    ASSERT_EQ(map.layers.size(), 5u);
    const char* const names[] = {"csv", "base64", "zlib", "gzip", "xml"};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(map.layers[i].name, names[i]);
        EXPECT_EQ(map.layers[i].width, 4);
        EXPECT_EQ(map.layers[i].height, 3);
        // All five layers hold the same cells, so one expected list serves every decoder. A flip
        // bit left in an id would turn a small number such as 16 into one of hundreds of millions
        // or more.
        EXPECT_EQ(map.layers[i].gids, kFixtureGids);
    }
    // The column comes first, then the row, both from 0: (3,2) is index 2*4+3=11, which holds 16,
    // and (1,2) is index 9, which holds 12.
    EXPECT_EQ(map.layer("csv")->gidAt(3, 2), 16u);
    EXPECT_EQ(map.layer("csv")->gidAt(1, 2), 12u);
}

TEST(TmxParser, LayersKeepTheirOpacityVisibilityAndProperties)
{
    const auto result = parseTmx(formats_test::readFixture("encodings.tmx"), "encodings.tmx");
    ASSERT_TRUE(result.ok()) << result.error();
    // These pointers refer to data inside result and must not outlive it. The second one is called
    // b64 because base64 is already the name of the imported encoder.
    const TmxLayer* csv = result->layer("csv");
    const TmxLayer* b64 = result->layer("base64");
    ASSERT_NE(csv, nullptr);
    ASSERT_NE(b64, nullptr);
    EXPECT_EQ(result->layer("spawns"), nullptr);  // an object group is not a tile layer
    EXPECT_EQ(result->layer("nothing"), nullptr);

    EXPECT_FLOAT_EQ(csv->opacity, 1.0f);
    EXPECT_TRUE(csv->visible);
    EXPECT_FLOAT_EQ(b64->opacity, 0.5f);
    EXPECT_FALSE(b64->visible);

    // The pointer is checked before use, as property() gives null for a name the layer does not
    // have.
    ASSERT_NE(csv->property("filter"), nullptr);
    EXPECT_EQ(csv->property("filter")->value, "smooth");
    EXPECT_EQ(csv->property("filter")->type, "string");
    EXPECT_EQ(csv->property("solid")->type, "bool");
    EXPECT_EQ(csv->property("missing"), nullptr);
    // The map has a property list of its own, separate from those of its layers.
    ASSERT_EQ(result->properties.size(), 1u);
    EXPECT_EQ(result->properties[0].value, "150");
}

TEST(TmxParser, TilesetsCarryTheirGeometryAndImagePathsBesideTheMap)
{
    const auto result = parseTmx(formats_test::readFixture("encodings.tmx"), "maps/mine/encodings.tmx");
    ASSERT_TRUE(result.ok()) << result.error();
    ASSERT_EQ(result->tilesets.size(), 2u);
    const TmxTileset& rocks = result->tilesets[0];
    EXPECT_EQ(rocks.firstGid, 1u);
    EXPECT_EQ(rocks.name, "rocks");
    EXPECT_EQ(rocks.tileWidth, 16);
    EXPECT_EQ(rocks.tileHeight, 8);
    EXPECT_EQ(rocks.spacing, 2);
    EXPECT_EQ(rocks.margin, 1);
    EXPECT_EQ(rocks.tileCount, 12);
    EXPECT_EQ(rocks.columns, 4);
    // The source keeps the text of the file, and the path is resolved from the map's folder:
    // maps/mine plus ../images/rocks.png becomes maps/images/rocks.png.
    EXPECT_EQ(rocks.imageSource, "../images/rocks.png");
    EXPECT_EQ(rocks.imagePath, "maps/images/rocks.png");
    // The numbers agree with each other: two margins of 1, four tiles of 16 and three gaps of 2
    // make 72. Three rows need 2+24+4=30 of the 32 pixels in height, so 4 columns by 3 rows give
    // the 12 tiles.
    EXPECT_EQ(rocks.imageWidth, 72);
    EXPECT_EQ(rocks.imageHeight, 32);

    // The second tileset leaves columns and tilecount for the image size to decide.
    const TmxTileset& gems = result->tilesets[1];
    EXPECT_EQ(gems.columns, 2);
    EXPECT_EQ(gems.tileCount, 4);
    EXPECT_EQ(gems.imagePath, "maps/mine/gems.png");

    // A tileset owns the ids from firstGid up to firstGid+tileCount-1. The rocks therefore end at
    // 12, and the gems cover 13 to 16. Id 0 is the empty cell and 17 lies past the last tileset,
    // so both give null.
    EXPECT_EQ(result->tilesetForGid(0), nullptr);
    EXPECT_EQ(result->tilesetForGid(12), &rocks);
    EXPECT_EQ(result->tilesetForGid(13), &gems);
    EXPECT_EQ(result->tilesetForGid(16), &gems);
    EXPECT_EQ(result->tilesetForGid(17), nullptr);
}

TEST(TmxParser, CsvToleratesSpacesAndLineBreaksAroundValues)
{
    // Blanks, tabs and both kinds of line break may stand on either side of a number. An empty
    // field between two commas is still an error, as the table of bad files shows.
    const auto result = parseTmx(mapWith(layerWith(R"(encoding="csv")", "\r\n 1 ,\t2,\n3,\r\n4 \n")), "m.tmx");
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result->layers[0].gids, (std::vector<std::uint32_t>{1, 2, 3, 4}));
}

TEST(TmxParser, ALayerWithoutSizeTakesTheMapsSize)
{
    // Four values match the cell count only if the layer takes over the map's 2x2.
    const auto result = parseTmx(mapWith(R"(<layer name="g"><data encoding="csv">0,0,0,4</data></layer>)"), "m.tmx");
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result->layers[0].width, 2);
    EXPECT_EQ(result->layers[0].height, 2);
}

// A row of the table below: the label shown when the row fails, the complete map text, and the
// message part to look for.
struct BadTmx {
    const char* what;
    std::string xml;
    const char* expected;  // a part of the error text
};

// Builds the table at run time, because several rows need payloads that are first encoded,
// compressed or damaged.
std::vector<BadTmx> badTmxCases()
{
    // Four ids make 16 bytes, the exact size of a 2x2 layer, so rows using this payload do not
    // fail on its length.
    const auto raw = littleEndian({1, 2, 3, 4});
    auto compressed = zlibCompress(raw);
    auto truncated = compressed;
    // Half a stream starts correctly and then runs out of input, which has to be told apart from
    // damaged data.
    truncated.resize(truncated.size() / 2);
    auto corrupt = compressed;
    // A zlib stream starts with a two-byte header. Bytes 3 and 5 lie behind it, so the header
    // stays valid and the damage is met while inflating.
    corrupt[3] ^= 0xFF;
    corrupt[5] ^= 0xFF;
    // A correct layer, so that rows about tilesets or groups have nothing else wrong with them.
    const std::string ok = layerWith(R"(encoding="csv")", "1,2,3,4");
    // CSV values are counted from 1, so a trailing comma makes an empty value 5. 4294967296 is 2
    // to the power of 32, one more than an id can hold. Tileset "a" covers 1 to 4, so "b" starting
    // at 3 overlaps it. Five ids decode to 20 bytes where 16 fit, and two ids to only 8. The row
    // with too many cells is labelled gzip but holds a zlib stream, and it expects the complaint
    // about size, not about corrupt data. The huge layer must be refused for its declared size,
    // not for having a single tile.
    return {
        {"empty text", "", "not valid XML"},
        {"truncated XML", mapWith(ok).substr(0, 120), "not valid XML"},
        {"no map", "<?xml version=\"1.0\"?><tilemap/>", "no <map>"},
        {"isometric", R"(<map orientation="isometric" width="2" height="2" tilewidth="8" tileheight="8"/>)", "orientation \"isometric\""},
        {"infinite", R"(<map infinite="1" width="2" height="2" tilewidth="8" tileheight="8"/>)", "infinite"},
        {"missing width", R"(<map height="2" tilewidth="8" tileheight="8"/>)", "the map has no width"},
        {"width not a number", R"(<map width="2x" height="2" tilewidth="8" tileheight="8"/>)", "bad width \"2x\""},
        {"zero tile height", R"(<map width="2" height="2" tilewidth="8" tileheight="0"/>)", "bad tileheight"},
        {"external tileset", mapWith(ok, R"(<tileset firstgid="1" source="rocks.tsx"/>)"), "external (rocks.tsx)"},
        {"tileset without firstgid", mapWith(ok, R"(<tileset name="t" tilewidth="8" tileheight="8"><image source="t.png" width="8" height="8"/></tileset>)"), "a tileset has no firstgid"},
        {"tileset without tile width", mapWith(ok, R"(<tileset firstgid="1" name="t" tileheight="8"><image source="t.png" width="8" height="8"/></tileset>)"), "tileset \"t\" has no tilewidth"},
        {"tileset without image", mapWith(ok, R"(<tileset firstgid="1" name="t" tilewidth="8" tileheight="8" tilecount="1" columns="1"/>)"), "tileset \"t\" has no image"},
        {"tileset without any size", mapWith(ok, R"(<tileset firstgid="1" name="t" tilewidth="8" tileheight="8"><image source="t.png"/></tileset>)"), "neither columns"},
        {"overlapping tilesets", mapWith(ok,
            R"(<tileset firstgid="1" name="a" tilewidth="8" tileheight="8" tilecount="4" columns="2"><image source="a.png"/></tileset>)"
            R"(<tileset firstgid="3" name="b" tilewidth="8" tileheight="8" tilecount="4" columns="2"><image source="b.png"/></tileset>)"), "inside the tiles of \"a\""},
        {"too few CSV values", mapWith(layerWith(R"(encoding="csv")", "1,2,3")), "layer \"game\" has 3 tiles, expected 2x2 = 4"},
        {"too many CSV values", mapWith(layerWith(R"(encoding="csv")", "1,2,3,4,5")), "layer \"game\" has 5 tiles"},
        {"empty CSV", mapWith(layerWith(R"(encoding="csv")", "")), "layer \"game\" has 0 tiles"},
        {"CSV word", mapWith(layerWith(R"(encoding="csv")", "1,x,3,4")), "CSV value 2 is not a number"},
        {"CSV empty field", mapWith(layerWith(R"(encoding="csv")", "1,,3,4")), "CSV value 2 is not a number"},
        {"CSV negative", mapWith(layerWith(R"(encoding="csv")", "1,-2,3,4")), "CSV value 2 is not a number"},
        {"CSV trailing comma", mapWith(layerWith(R"(encoding="csv")", "1,2,3,4,")), "CSV value 5 is not a number"},
        {"CSV too large", mapWith(layerWith(R"(encoding="csv")", "1,2,4294967296,4")), "CSV value 3 is out of range"},
        {"CSV separator", mapWith(layerWith(R"(encoding="csv")", "1;2;3;4")), "after CSV value 1"},
        {"bad base64 character", mapWith(layerWith(R"(encoding="base64")", "AQAA*AAA")), "layer \"game\": bad base64 character '*'"},
        {"truncated base64", mapWith(layerWith(R"(encoding="base64")", base64(raw).substr(0, 10))), "base64 data is truncated"},
        {"base64 after padding", mapWith(layerWith(R"(encoding="base64")", "AQ==AQ==")), "after padding"},
        {"base64 of wrong size", mapWith(layerWith(R"(encoding="base64")", base64(littleEndian({1, 2, 3})))), "has 3 tiles, expected 2x2"},
        {"base64 of partial GIDs", mapWith(layerWith(R"(encoding="base64")", base64({1, 0, 0, 0, 2, 0}))), "not whole 32-bit GIDs"},
        {"corrupt zlib", mapWith(layerWith(R"(encoding="base64" compression="zlib")", base64(corrupt))), "corrupt compressed data"},
        {"not zlib at all", mapWith(layerWith(R"(encoding="base64" compression="zlib")", base64(raw))), "corrupt compressed data"},
        {"truncated zlib", mapWith(layerWith(R"(encoding="base64" compression="zlib")", base64(truncated))), "truncated"},
        {"zlib of too many cells", mapWith(layerWith(R"(encoding="base64" compression="gzip")", base64(zlibCompress(littleEndian({1, 2, 3, 4, 5}))))), "more than"},
        {"zlib of too few cells", mapWith(layerWith(R"(encoding="base64" compression="zlib")", base64(zlibCompress(littleEndian({1, 2}))))), "decodes to 8 bytes, expected 16"},
        {"zstd", mapWith(layerWith(R"(encoding="base64" compression="zstd")", base64(raw))), "compression \"zstd\""},
        {"unknown encoding", mapWith(layerWith(R"(encoding="hex")", "01020304")), "encoding \"hex\""},
        {"bad XML tile gid", mapWith(layerWith("", R"(<tile gid="1"/><tile gid="two"/><tile/><tile/>)")), "tile 2 has a bad gid \"two\""},
        {"missing XML tiles", mapWith(layerWith("", R"(<tile gid="1"/>)")), "has 1 tiles"},
        {"layer without data", mapWith(R"(<layer name="fog" width="2" height="2"/>)"), "layer \"fog\" has no data"},
        {"layer of absurd size", mapWith(R"(<layer name="huge" width="1000000" height="1000000"><data encoding="csv">1</data></layer>)"), "layer \"huge\" is too large"},
        {"bad opacity", mapWith(R"(<layer name="g" opacity="1.5"><data encoding="csv">1,2,3,4</data></layer>)"), "bad opacity \"1.5\""},
        {"bad visible", mapWith(R"(<layer name="g" visible="yes"><data encoding="csv">1,2,3,4</data></layer>)"), "bad visible"},
        {"group layer", mapWith(R"(<group name="deco">)" + ok + "</group>"), "group layers are not supported (group \"deco\")"},
        {"chunked data", mapWith(R"(<layer name="g"><data encoding="csv"><chunk x="0" y="0" width="2" height="2">1,2,3,4</chunk></data></layer>)"), "chunks"},
        {"nameless property", mapWith(R"(<layer name="g"><properties><property value="1"/></properties><data encoding="csv">1,2,3,4</data></layer>)"), "property without a name"},
    };
}

TEST(TmxParser, BadFilesAreRefusedWithTheFileAndTheCause)
{
    for (const BadTmx& c : badTmxCases()) {
        // Names the row in any failure below; without it all rows would report the same source
        // lines.
        SCOPED_TRACE(c.what);
        const auto result = parseTmx(c.xml, "tile/broken.tmx");
        // The error text is read only after the parse is known to have failed. As an ASSERT this
        // also ends the loop at the first row that is wrongly accepted.
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().rfind("tile/broken.tmx: ", 0), 0u) << result.error();
        // Only a part of the message is compared, so its wording around that part may change
        // without touching the table.
        EXPECT_NE(result.error().find(c.expected), std::string::npos) << result.error();
    }
}

TEST(TmxParser, EveryTruncationOfAGoodFileIsRefusedCleanly)
{
    const std::string good = formats_test::readFixture("encodings.tmx");
    // Proves that the whole fixture is accepted, so a refusal in the loop can only come from the
    // cut.
    ASSERT_TRUE(parseTmx(good, "m.tmx").ok());
    // Cutting the closing tag off leaves a complete map; any earlier cut must fail.
    const std::size_t lastTag = good.rfind("</map>");
    // Tries every seventh length from the empty text on, which puts cuts inside tags, attributes
    // and layer data alike. The bound is exclusive, so the complete map without its closing tag is
    // not among them.
    for (std::size_t n = 0; n < lastTag; n += 7) {
        // The view is not ended by a zero byte: the rest of the good file follows directly in
        // memory. A parser that ignored the view's length would read on past the cut and accept
        // the map.
        const auto result = parseTmx(std::string_view(good).substr(0, n), "m.tmx");
        EXPECT_FALSE(result.ok()) << "cut at " << n;
    }
}

} // namespace
