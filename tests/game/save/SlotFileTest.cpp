// Slot files on disk: names, atomic replacement, unwritable folders and missing files.
#include "world/save/SlotFile.h"
#include "game/support/ByteBuffer.h"

#include "stage/base/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace delvix;
using namespace testbytes;
namespace fs = std::filesystem;

namespace {

// Builds one slot with 1500 money and a 100 by 150 mine, writes it into a scratch folder and
// checks what the slot functions bring back. The tests start with a plain write and read, then go
// on to a write stopped part-way, a folder that does not exist, a missing file and a shortened
// one. Results are compared with the fixture's own slot and tiles, or with the file's bytes taken
// before the second write. Tests that change state shared by the whole process, such as the size
// limit, the log sink or the working directory, put it back before they check results.
class SlotFileTest : public ScratchDir {
protected:
    SlotFileTest()
    {
        // The two layers get different patterns, so swapped or shifted layers would not compare
        // equal. Both remainders fit in an int8_t, the largest being 89.
        for (std::size_t i = 0; i < mine_.game.size(); ++i) {
            mine_.game[i] = static_cast<std::int8_t>(i % 90);
            mine_.fog[i] = static_cast<std::int8_t>(i % 3);
        }
        slot_.block.savedTileX = 30;
        slot_.block.savedTileY = 4;
    }

    SaveSlot slot_ = newGameSlot(1500);
    SlotTiles mine_{100, 150};
};

} // namespace

TEST(SlotFilePath, TheNumberFollowsSlotInTheWritableFolder)
{
    EXPECT_EQ(slotFilePath("/data/delvix/", 0), "/data/delvix/slot0.txt");
    EXPECT_EQ(slotFilePath("/data/delvix/", 12), "/data/delvix/slot12.txt");
}

TEST_F(SlotFileTest, AWrittenSlotReadsBackWithItsMoneyAndTiles)
{
    const std::string path = slotFilePath(dirPath(), kPlayerSlot);
    ASSERT_TRUE(writeSlotFile(path, slot_, mine_));
    // Each tile takes one byte per layer: 2856 + 2 * 15000 = 32856 bytes.
    EXPECT_EQ(readAll(path).size(), 2856u + 2 * 100 * 150);
    EXPECT_TRUE(haveSaveGame(path));
    EXPECT_EQ(readSlotMoney(path), 1500);

    // Starts from other money, so the 1500 below can only have come from the file.
    SaveSlot loaded = newGameSlot(300);
    SlotTiles running(100, 150);
    const auto info = readSlotFile(path, loaded, running);
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->magicMatched);
    EXPECT_EQ(loaded.block.money, 1500);
    EXPECT_EQ(loaded.block.savedTileX, 30);
    EXPECT_EQ(running.game, mine_.game);
    EXPECT_EQ(running.fog, mine_.fog);
}

TEST_F(SlotFileTest, SavingTheDeathSnapshotLeavesThePlayersSlotAlone)
{
    const std::string player = slotFilePath(dirPath(), kPlayerSlot);
    ASSERT_TRUE(writeSlotFile(player, slot_, mine_));
    const Bytes before = readAll(player);
    slot_.block.money = 1;
    ASSERT_TRUE(writeSlotFile(slotFilePath(dirPath(), kDeathSlot), slot_, mine_));
    EXPECT_EQ(readAll(player), before);
    EXPECT_EQ(readSlotMoney(slotFilePath(dirPath(), kDeathSlot)), 1);
}

TEST_F(SlotFileTest, AFailedWriteLeavesThePreviousSlotWhole)
{
    const std::string path = slotFilePath(dirPath(), kPlayerSlot);
    ASSERT_TRUE(writeSlotFile(path, slot_, mine_));
    const Bytes before = readAll(path);
    slot_.block.money = 99;

    // A file size limit makes the write fail part-way, like a full disk.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write return an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 4096 bytes is well short of the 32856 needed. Only the soft limit drops, so it can be raised
    // again without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = writeSlotFile(path, slot_, mine_);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(readAll(path), before);
    // One entry means the failed write left no partial file beside the slot.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(SlotFileTest, AnUnwritableFolderSkipsTheSave)
{
    const std::string path = slotFilePath(dirPath() + "missing/", kPlayerSlot);
    EXPECT_FALSE(writeSlotFile(path, slot_, mine_));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(SlotFileTest, AMissingSlotChangesNothing)
{
    std::vector<std::string> log;
    stage::setLogSink([&log](const std::string& line) { log.push_back(line); });
    const std::string path = slotFilePath(dirPath(), kPlayerSlot);
    const bool exists = haveSaveGame(path);
    // The sink holds a reference to the local log, so it is removed before an assertion can leave
    // the test.
    stage::setLogSink({});
    EXPECT_FALSE(exists);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(path), std::string::npos);

    SaveSlot loaded = slot_;
    SlotTiles running = mine_;
    EXPECT_FALSE(readSlotFile(path, loaded, running).has_value());
    EXPECT_EQ(std::memcmp(&loaded, &slot_, sizeof loaded), 0);
    EXPECT_EQ(running.game, mine_.game);
    EXPECT_EQ(readSlotMoney(path), std::nullopt);
}

TEST_F(SlotFileTest, MoneyIsReadOnlyFromAFileThatHoldsAllOfIt)
{
    const std::string path = slotFilePath(dirPath(), kPlayerSlot);
    ASSERT_TRUE(writeSlotFile(path, slot_, mine_));
    Bytes b = readAll(path);
    // The last byte of the money is at offset 67: a file of 68 bytes still holds it, one of 67
    // cuts it off.
    b.resize(68);
    writeAll(path, b);
    EXPECT_EQ(readSlotMoney(path), 1500);
    b.resize(67);
    writeAll(path, b);
    EXPECT_EQ(readSlotMoney(path), std::nullopt);
}

TEST_F(SlotFileTest, ASlotInAFolderRelativeToTheWorkingDirectoryIsReadBack)
{
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    const std::string path = slotFilePath("./", kPlayerSlot);
    const bool written = writeSlotFile(path, slot_, mine_);
    const auto money = readSlotMoney(path);
    SaveSlot loaded = newGameSlot(300);
    SlotTiles running(100, 150);
    const bool read = readSlotFile(path, loaded, running).has_value();
    // Nothing before this line can leave the test early through an assertion, so later tests get
    // their working directory back.
    fs::current_path(previous);
    EXPECT_TRUE(written);
    EXPECT_EQ(money, 1500);
    EXPECT_TRUE(read);
    EXPECT_EQ(running.game, mine_.game);
}
