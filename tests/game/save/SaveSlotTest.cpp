// Save-slot bytes: the current layout field by field, the earlier layout that a file's size
// selects, wrong magic, truncated tiles, headers that disagree with the running mine.
#include "world/save/SaveSlot.h"
#include "game/support/ByteBuffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>

using namespace delvix;
using namespace testbytes;

namespace {

// gameByte yields 1 to 100 and fogByte 0 or 1, so neither 120 nor 121 can come from tiles written
// by putTiles. A cell that still holds its value was not written by the load, which is what
// changedCells relies on.
constexpr std::int8_t kMapGame = 120;  // what the running maps hold before a load
constexpr std::int8_t kMapFog = 121;

SlotTiles runningMine(int w, int h)
{
    SlotTiles t(w, h);
    std::fill(t.game.begin(), t.game.end(), kMapGame);
    std::fill(t.fog.begin(), t.fog.end(), kMapFog);
    return t;
}

// Values step by 1 along a row and by 7 down a column, modulo 100, so a wrong row stride or layer
// offset shows up: (3, 0) gives 4, (0, 1) gives 8 and (99, 149) gives 1142 % 100 + 1 = 43.
std::uint8_t gameByte(int x, int y) { return static_cast<std::uint8_t>((x + 7 * y) % 100 + 1); }
std::uint8_t fogByte(int x, int y) { return static_cast<std::uint8_t>((x * y) % 2); }

// Fills 24 of the 32 header bytes; the block starts at 32. The width at 16 and the height at 20
// are what a load goes by, and the 424 equals the span from the block at 32 to the stock at 456.
void putHeader(Bytes& b, const char* magic, std::int32_t w, std::int32_t h)
{
    putText(b, 0, magic);
    putI32(b, 4, 1);
    putI32(b, 8, 424);
    putI32(b, 12, 1);
    putI32(b, 16, w);
    putI32(b, 20, h);
}

// Both layers are stored row by row, with "fog" starting w * h bytes after "game". For 100 x 150
// that is 15000 bytes further on. at() throws if the buffer is too short for them.
void putTiles(Bytes& b, std::size_t base, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto i = static_cast<std::size_t>(y * w + x);
            b.at(base + i) = gameByte(x, y);
            b.at(base + static_cast<std::size_t>(w * h) + i) = fogByte(x, y);
        }
}

// The fields both layouts share, inside the first 64 bytes of the block.
void putEarlyBlock(Bytes& b)
{
    // Offsets are written as the block's start, 32, plus the place in the block. Money is thus at
    // file byte 64, and the saved tile y ends at byte 96, exactly where the earlier layout's tiles
    // begin.
    b[32] = 10;
    putI32(b, 32 + 32, 4321);   // money
    putF32(b, 32 + 36, 55.5f);  // health
    putI32(b, 32 + 44, 3);      // pickaxe
    putI32(b, 32 + 56, 12);     // saved tile x
    putI32(b, 32 + 60, 7);      // saved tile y
}

// A current-layout file, padded with zeros to at least `minSize` bytes.
Bytes currentFile(int w, int h, const char* magic = "DLVX", std::size_t minSize = 0)
{
    // 2856 is where the tiles start: the stock at 456 and the discovery flags at 1656 each take
    // 300 x 4 bytes. A 100 x 150 mine then gives 32856 bytes.
    Bytes b(std::max<std::size_t>(2856 + 2 * static_cast<std::size_t>(w * h), minSize), 0);
    putHeader(b, magic, w, h);
    putEarlyBlock(b);
    putI32(b, 32 + 64, 777);   // play seconds
    putI32(b, 32 + 124, 4);    // robot level
    putI32(b, 32 + 136, 1);    // spare one
    putI32(b, 456, 9);         // ladders
    putI32(b, 456 + 56, 2);    // item 14
    putI32(b, 1656 + 200, 1);  // ore 50 discovered
    putTiles(b, 2856, w, h);
    return b;
}

// An earlier-layout file: a 64-byte block and the tiles straight after it.
Bytes earlierFile(int w, int h, const char* magic = "DLVX")
{
    // For 100 x 150 this is 96 + 30000 = 30096 bytes, the largest size the tests expect to be read
    // as the earlier layout.
    Bytes b(96 + 2 * static_cast<std::size_t>(w * h), 0);
    putHeader(b, magic, w, h);
    putEarlyBlock(b);
    putTiles(b, 96, w, h);
    return b;
}

// A slot that a load must overwrite or reset wherever the layout says so.
SaveSlot preloadedSlot()
{
    // Each value set below differs from both the file's and the new-game one, for example robot
    // level 3 against 4 and 1. A field left alone by a load can therefore not pass for one that
    // was read or reset.
    SaveSlot s = newGameSlot(300);
    s.block.statPlaySeconds = 5;
    s.block.robotLevel = 3;
    s.itemCount[0] = 0;
    s.oreDiscovered[7] = 1;
    return s;
}

void expectEarlyBlockFromFile(const PersistentBlock& b)
{
    EXPECT_EQ(b.blockTag, 10);
    EXPECT_EQ(b.money, 4321);
    EXPECT_FLOAT_EQ(b.health, 55.5f);
    EXPECT_EQ(b.pickaxeLevel, 3);
    EXPECT_EQ(b.savedTileX, 12);
    EXPECT_EQ(b.savedTileY, 7);
}

void expectEarlierLayoutDefaults(const SaveSlot& s)
{
    // These fields lie beyond the 64-byte block, so an earlier file cannot supply them. They take
    // new-game values instead of keeping what the slot held before.
    EXPECT_EQ(s.block.statPlaySeconds, 0);
    EXPECT_EQ(s.block.robotLevel, 1);
    EXPECT_EQ(s.block.spareOne, 1);
    EXPECT_EQ(s.itemCount, newGameItemCount());
    EXPECT_EQ(s.oreDiscovered[7], 0);
}

// Counts cells whose value differs from what the running map held.
int changedCells(const std::vector<std::int8_t>& layer, std::int8_t mapValue)
{
    return static_cast<int>(std::count_if(layer.begin(), layer.end(), [&](std::int8_t v) { return v != mapValue; }));
}

} // namespace

TEST(SaveSlotBytes, EveryFieldLandsAtItsOffset)
{
    SaveSlot s{};
    PersistentBlock& b = s.block;
    b.blockTag = 10;
    // The last byte of each reserved run is marked to pin where the run ends: index 30 lands at
    // block offset 31, just before money, and index 283 of reserved140 at offset 423, the block's
    // last byte.
    b.reserved1[30] = 0xB1;
    b.money = 123456;
    b.health = 87.5f;
    b.reserved40 = -2;
    b.pickaxeLevel = 2;
    b.lampLevel = 3;
    b.cartLevel = 4;
    b.savedTileX = 35;
    b.savedTileY = 120;
    b.statPlaySeconds = 6400;
    b.statSessions = 6800;
    b.statDays = 7200;
    b.statMoneyEarned = 7600;
    b.statMoneySpent = 8000;
    b.statBestDepth = 8400;
    b.statOresDug = 8800;
    b.statEarthDug = 9200;
    b.statLadders = 9600;
    b.statSupports = 10000;
    b.statLifts = 10400;
    b.statMedics = 10800;
    b.statSigns = 11200;
    b.statWalkways = 11600;
    b.statTeleports = 12000;
    b.robotLevel = 5;
    b.statRobots = 12800;
    b.statMaps = 13200;
    b.spareOne = 1;
    b.reserved140[283] = 0xB2;
    s.itemCount[0] = 20;
    s.itemCount[14] = 2;
    s.itemCount[299] = -1;
    s.oreDiscovered[48] = 1;
    s.oreDiscovered[299] = 1;
    SlotTiles t(3, 2);
    t.game = {1, 2, 3, 4, 5, -1};
    t.fog = {0, 1, 0, 1, 1, 127};

    Bytes expected(2856 + 12, 0);
    putHeader(expected, "DLVX", 3, 2);
    expected[32] = 10;
    expected[32 + 31] = 0xB1;
    putI32(expected, 32 + 32, 123456);
    putF32(expected, 32 + 36, 87.5f);
    putI32(expected, 32 + 40, -2);
    putI32(expected, 32 + 44, 2);
    putI32(expected, 32 + 48, 3);
    putI32(expected, 32 + 52, 4);
    putI32(expected, 32 + 56, 35);
    putI32(expected, 32 + 60, 120);
    for (std::size_t at = 64; at <= 132; at += 4)  // the statistics hold 100 x their offset
        if (at != 124)
            putI32(expected, 32 + at, static_cast<std::int32_t>(at * 100));
    putI32(expected, 32 + 124, 5);
    putI32(expected, 32 + 136, 1);
    expected[32 + 423] = 0xB2;
    putI32(expected, 456, 20);
    putI32(expected, 456 + 14 * 4, 2);
    putI32(expected, 456 + 299 * 4, -1);
    putI32(expected, 1656 + 48 * 4, 1);
    putI32(expected, 1656 + 299 * 4, 1);
    const Bytes tiles = {1, 2, 3, 4, 5, 0xFF, 0, 1, 0, 1, 1, 127};
    std::copy(tiles.begin(), tiles.end(), expected.begin() + 2856);

    EXPECT_EQ(serializeSlot(s, t), expected);
}

TEST(SaveSlotBytes, ACurrentFileIsReadFieldByField)
{
    SaveSlot s = preloadedSlot();
    SlotTiles t = runningMine(100, 150);
    const SlotReadInfo info = parseSlot(currentFile(100, 150), s, t);

    EXPECT_EQ(info.layout, SlotLayout::Current);
    EXPECT_TRUE(info.magicMatched);
    EXPECT_EQ(info.width, 100);
    EXPECT_EQ(info.height, 150);
    expectEarlyBlockFromFile(s.block);
    EXPECT_EQ(s.block.statPlaySeconds, 777);
    EXPECT_EQ(s.block.robotLevel, 4);
    EXPECT_EQ(s.itemCount[0], 9);
    EXPECT_EQ(s.itemCount[1], 0);
    EXPECT_EQ(s.itemCount[14], 2);
    EXPECT_EQ(s.oreDiscovered[50], 1);
    EXPECT_EQ(s.oreDiscovered[7], 0);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 100; ++x) {
            ASSERT_EQ(t.game[t.index(x, y)], gameByte(x, y)) << x << "," << y;
            ASSERT_EQ(t.fog[t.index(x, y)], fogByte(x, y)) << x << "," << y;
        }
}

TEST(SaveSlotBytes, SavingAndLoadingAHundredByThreeHundredMineGivesItBack)
{
    std::mt19937 rng(99);
    SaveSlot saved = newGameSlot(1200);
    saved.block.savedTileX = 40;
    saved.block.savedTileY = 210;
    saved.block.lampLevel = 4;
    saved.block.statOresDug = 321;
    saved.itemCount[9] = 5;
    saved.oreDiscovered[66] = 1;
    SlotTiles mine(100, 300);
    for (std::size_t i = 0; i < mine.game.size(); ++i) {
        mine.game[i] = static_cast<std::int8_t>(rng() % 128);
        mine.fog[i] = static_cast<std::int8_t>(rng() % 128);
    }

    SaveSlot loaded = newGameSlot(300);
    SlotTiles running = runningMine(100, 300);
    const SlotReadInfo info = parseSlot(serializeSlot(saved, mine), loaded, running);

    EXPECT_EQ(info.layout, SlotLayout::Current);
    EXPECT_EQ(std::memcmp(&loaded.block, &saved.block, sizeof saved.block), 0);
    EXPECT_EQ(loaded.itemCount, saved.itemCount);
    EXPECT_EQ(loaded.oreDiscovered, saved.oreDiscovered);
    EXPECT_EQ(running.game, mine.game);
    EXPECT_EQ(running.fog, mine.fog);
}

TEST(SaveSlotBytes, A30096ByteFileHasTheEarlierLayoutAndOneByteMoreTheCurrentOne)
{
    const Bytes earlier = earlierFile(100, 150);
    ASSERT_EQ(earlier.size(), 30096u);
    {
        SaveSlot s = preloadedSlot();
        SlotTiles t = runningMine(100, 150);
        // The length alone decides: both files in this test have the same header bytes, and only
        // the added zero moves the second one to the current layout.
        EXPECT_EQ(parseSlot(earlier, s, t).layout, SlotLayout::Earlier);
        expectEarlyBlockFromFile(s.block);
        expectEarlierLayoutDefaults(s);
        EXPECT_EQ(t.game[t.index(0, 0)], gameByte(0, 0));
        EXPECT_EQ(t.game[t.index(99, 149)], gameByte(99, 149));
        EXPECT_EQ(t.fog[t.index(99, 149)], fogByte(99, 149));
        EXPECT_EQ(changedCells(t.game, kMapGame), 100 * 150);
    }
    Bytes longer = earlier;
    longer.push_back(0);
    {
        SaveSlot s = preloadedSlot();
        SlotTiles t = runningMine(100, 150);
        EXPECT_EQ(parseSlot(longer, s, t).layout, SlotLayout::Current);
        // The same bytes now mean the statistics, the stock and tiles from offset 2856.
        EXPECT_EQ(s.block.statPlaySeconds, getI32(longer, 96));
        EXPECT_EQ(s.itemCount[0], getI32(longer, 456));
        EXPECT_EQ(s.oreDiscovered[7], getI32(longer, 1656 + 28));
        EXPECT_EQ(static_cast<std::uint8_t>(t.game[0]), longer[2856]);
    }
}

TEST(SaveSlotBytes, TilesPastTheEndOfATruncatedFileKeepTheirMapValues)
{
    Bytes b = currentFile(100, 150);
    // One byte less would select the earlier layout. 30097 - 2856 leaves 27241 tile bytes, of
    // which 15000 are "game".
    b.resize(30097);  // the whole "game" layer and 12241 bytes of "fog"
    SaveSlot s = preloadedSlot();
    SlotTiles t = runningMine(100, 300);
    EXPECT_EQ(parseSlot(b, s, t).layout, SlotLayout::Current);
    EXPECT_EQ(changedCells(t.game, kMapGame), 100 * 150);
    EXPECT_EQ(t.game[t.index(99, 149)], gameByte(99, 149));
    EXPECT_EQ(t.game[t.index(0, 150)], kMapGame);  // rows the file does not have
    // 12241 bytes are 122 full rows of 100 and 41 cells of row 122, so x = 40 is the last cell
    // loaded and x = 41 the first left alone.
    EXPECT_EQ(t.fog[t.index(40, 122)], fogByte(40, 122));
    EXPECT_EQ(t.fog[t.index(41, 122)], kMapFog);
    EXPECT_EQ(t.fog[t.index(0, 123)], kMapFog);
    EXPECT_EQ(changedCells(t.fog, kMapFog), 12241);

    // The same in the earlier layout: five tile bytes, then nothing.
    Bytes e = earlierFile(4, 3);
    // Five bytes cover row 0 and the first cell of row 1; "fog" would start 12 bytes in, past the
    // end.
    e.resize(96 + 5);
    SlotTiles small = runningMine(4, 3);
    parseSlot(e, s, small);
    const std::vector<std::int8_t> game = {
        static_cast<std::int8_t>(gameByte(0, 0)), static_cast<std::int8_t>(gameByte(1, 0)),
        static_cast<std::int8_t>(gameByte(2, 0)), static_cast<std::int8_t>(gameByte(3, 0)),
        static_cast<std::int8_t>(gameByte(0, 1)), kMapGame, kMapGame, kMapGame, kMapGame, kMapGame, kMapGame, kMapGame};
    EXPECT_EQ(small.game, game);
    EXPECT_EQ(changedCells(small.fog, kMapFog), 0);
}

TEST(SaveSlotBytes, AWrongMagicTakesBlockStockAndFlagsButNoTiles)
{
    for (const char* magic : {"DLVY", "dlvx", "\0\0\0\0"}) {
        SCOPED_TRACE(magic);
        SaveSlot s = preloadedSlot();
        SlotTiles t = runningMine(100, 150);
        const SlotReadInfo info = parseSlot(currentFile(100, 150, magic), s, t);
        EXPECT_FALSE(info.magicMatched);
        expectEarlyBlockFromFile(s.block);
        EXPECT_EQ(s.block.statPlaySeconds, 777);
        EXPECT_EQ(s.itemCount[0], 9);
        EXPECT_EQ(s.oreDiscovered[50], 1);
        EXPECT_EQ(changedCells(t.game, kMapGame), 0);
        EXPECT_EQ(changedCells(t.fog, kMapFog), 0);
    }
    SaveSlot s = preloadedSlot();
    SlotTiles t = runningMine(100, 150);
    EXPECT_EQ(parseSlot(earlierFile(100, 150, "XXXX"), s, t).layout, SlotLayout::Earlier);
    expectEarlyBlockFromFile(s.block);
    expectEarlierLayoutDefaults(s);
    EXPECT_EQ(changedCells(t.game, kMapGame), 0);
}

TEST(SaveSlotBytes, AFileShorterThanItsBlockOverwritesOnlyWhatItHolds)
{
    Bytes b = currentFile(100, 150);
    b.resize(40);  // header and the first eight block bytes
    SaveSlot s = preloadedSlot();
    // Cleared first because a new slot already has 10, so the value checked below must come from
    // the file.
    s.block.blockTag = 0;
    SlotTiles t = runningMine(4, 3);
    const SlotReadInfo info = parseSlot(b, s, t);
    EXPECT_TRUE(info.magicMatched);
    EXPECT_EQ(s.block.blockTag, 10);
    // Money starts at file byte 64, past the 40 bytes, so the slot's own 300 stays. The fields of
    // the current layout are reset all the same, since so short a file is read as the earlier one.
    EXPECT_EQ(s.block.money, 300);
    expectEarlierLayoutDefaults(s);
    EXPECT_EQ(changedCells(t.game, kMapGame), 0);

    for (std::size_t n : {0u, 3u, 31u}) {
        SaveSlot empty = preloadedSlot();
        const SlotReadInfo none = parseSlot(Bytes(b.begin(), b.begin() + static_cast<long>(n)), empty, t);
        // The magic needs the first 4 bytes only: 31 bytes match although the header is cut short,
        // 0 and 3 do not.
        EXPECT_EQ(none.magicMatched, n >= 4) << n;
        EXPECT_EQ(empty.block.money, 300) << n;
    }
}

TEST(SaveSlotBytes, TheHeaderSizeDecidesTheRowStrideAndCellsOutsideTheMineAreSkipped)
{
    // A wider, taller saved mine than the running one.
    {
        SaveSlot s = preloadedSlot();
        SlotTiles t = runningMine(4, 3);
        // The saved row is 6 wide, so cell (0, 1) is at tile byte 6, not 4, and "fog" begins at
        // byte 30. Columns 4 and 5 and rows 3 and 4 have no place in the running mine.
        parseSlot(earlierFile(6, 5), s, t);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                EXPECT_EQ(t.game[t.index(x, y)], gameByte(x, y)) << x << "," << y;
                EXPECT_EQ(t.fog[t.index(x, y)], fogByte(x, y)) << x << "," << y;
            }
    }
    // A smaller one: only its own cells change, and "fog" starts after its own "game".
    {
        SaveSlot s = preloadedSlot();
        SlotTiles t = runningMine(4, 3);
        // The file's cell (1, 1) is byte 1 * 3 + 1 = 4 of its layer but goes to index 1 * 4 + 1 =
        // 5 of the running mine, so each side needs its own stride.
        parseSlot(earlierFile(3, 2), s, t);
        EXPECT_EQ(changedCells(t.game, kMapGame), 6);
        EXPECT_EQ(t.game[t.index(2, 1)], gameByte(2, 1));
        EXPECT_EQ(t.game[t.index(3, 0)], kMapGame);
        EXPECT_EQ(t.game[t.index(0, 2)], kMapGame);
        EXPECT_EQ(t.fog[t.index(1, 1)], fogByte(1, 1));
        EXPECT_EQ(t.fog[t.index(3, 1)], kMapFog);
    }
}

TEST(SaveSlotBytes, AbsurdHeaderSizesNeverReachPastTheFile)
{
    struct Case {
        std::int32_t w, h;
        int changedGame;  // cells of a 4 x 3 mine the few tile bytes can reach
    };
    // The file has 24 tile bytes. With a row INT_MAX wide only row 0 is within reach, giving 4
    // cells; one column of INT_MAX rows gives one cell in each of the 3 rows. Two negative sizes
    // have a positive product, 10000 for -100 x -100, so the sign of each has to count, not that
    // of the product.
    const Case cases[] = {
        {INT_MAX, INT_MAX, 4}, {1, INT_MAX, 3}, {INT_MAX, 1, 4}, {-1, 5, 0},
        {5, 0, 0},             {0, 5, 0},       {INT_MIN, INT_MIN, 0}, {-100, -100, 0},
    };
    Bytes b = earlierFile(4, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        putI32(b, 16, c.w);
        putI32(b, 20, c.h);
        SaveSlot s = preloadedSlot();
        SlotTiles t = runningMine(4, 3);
        parseSlot(b, s, t);
        EXPECT_EQ(changedCells(t.game, kMapGame), c.changedGame);
        // "fog" starts w * h bytes after "game", which is past the end of the file in the cases
        // with both sizes positive.
        EXPECT_EQ(changedCells(t.fog, kMapFog), 0);
        if (c.changedGame > 0) {
            EXPECT_EQ(t.game[0], gameByte(0, 0));
        }
    }
}

TEST(SaveSlotBytes, ANewGameStartsWithTheStandardStockAndLevels)
{
    const SaveSlot s = newGameSlot(750);
    EXPECT_EQ(s.block.blockTag, 10);
    EXPECT_EQ(s.block.money, 750);
    EXPECT_FLOAT_EQ(s.block.health, 100.0f);
    EXPECT_EQ(s.block.pickaxeLevel, 1);
    EXPECT_EQ(s.block.lampLevel, 1);
    EXPECT_EQ(s.block.cartLevel, 1);
    EXPECT_EQ(s.block.robotLevel, 1);
    EXPECT_EQ(s.block.spareOne, 1);
    EXPECT_EQ(s.block.savedTileX, 0);
    // Entries not named stay 0, and the whole array is compared, so stock given to any other item
    // fails the test.
    std::array<std::int32_t, kSlotArraySize> stock{};
    stock[0] = 20;
    stock[1] = 20;
    stock[3] = 3;
    stock[5] = 20;
    stock[6] = 20;
    EXPECT_EQ(s.itemCount, stock);
    EXPECT_TRUE(std::all_of(s.oreDiscovered.begin(), s.oreDiscovered.end(), [](std::int32_t v) { return v == 0; }));
}
