// The settings file byte for byte, the start-up sequence and what bad files turn into.
#include "app/profile/Highscores.h"
#include "app/profile/Profile.h"
#include "app/profile/SettingsFile.h"
#include "game/support/ByteBuffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/resource.h>

using namespace delvix;
using namespace testbytes;
namespace fs = std::filesystem;

namespace {

// Size of the record in bytes: the last four-byte counter starts at 3908 + 64 = 3972 and ends at
// 3976.
constexpr std::size_t kSize = 3976;

// A profile as the first start writes it, laid out from the file's documented offsets.
Bytes firstStartFile()
{
    // Fields not set below are zero in a new profile, including the highscore tables and the
    // lifetime counters.
    Bytes b(kSize, 0);
    putI32(b, 0, 3);
    putI32(b, 3124, 100);
    putI32(b, 3128, 100);
    // The language index starts at -1, unlike the 0 that a missing field reads as.
    putI32(b, 3132, -1);
    putI32(b, 3136, 1);
    putText(b, 3144, "Player");
    putI32(b, 3448, 1);
    putI32(b, 3456, 1);  // timesRun
    putI32(b, 3472, 1);  // runningFlag
    return b;
}

// Four bytes of version come first, then tables of ten entries, each with a 100-byte name and a
// four-byte score. Entry 9 of table 2 starts at 4 + 2080 + 936 = 3020, so its score is at 3120 and
// the volumes follow at 3124.
std::size_t entryOffset(int table, int entry)
{
    return 4 + 1040 * static_cast<std::size_t>(table) + 104 * static_cast<std::size_t>(entry);
}

// Gives each test a settings file in a scratch folder, which it can fill with raw bytes before a
// start and read back afterwards.
class SettingsFileTest : public ScratchDir {
protected:
    fs::path file() const { return dir_ / "settings.cfg"; }
    // Plays one program start on the file: loading it, applying the version rules, marking the
    // start and saving. exitGame() is not called, so the file keeps its running flag at 1, as
    // after a crash.
    Profile startedProfile() const
    {
        Profile p(file().string());
        p.startUp();
        return p;
    }
};

} // namespace

// Fills the record through its members and the expected bytes through plain offsets, so a field
// that moves, changes size or swaps places with another breaks the comparison. Stored profiles
// depend on this layout staying as it is.
TEST(SettingsLayout, EveryFieldLandsAtItsOffset)
{
    ProfileRecord r{};
    r.version = 3;
    std::strcpy(r.highscores[0][0].name, "Ann");
    // Four different bytes, so a wrong byte order would show.
    r.highscores[0][0].score = 0x01020304;
    std::strcpy(r.highscores[2][9].name, "Zed");
    r.highscores[2][9].score = 77;
    r.musicVolume = 11;
    r.effectsVolume = 22;
    r.languageIndex = 2;
    r.vibrationOn = 0;
    r.reserved3140 = 5;
    std::strcpy(r.playerName, "Miner");
    std::strcpy(r.reservedText3244, "x");
    std::strcpy(r.reservedText3344, "y");
    r.reserved3444 = 6;
    r.reserved3448 = 7;
    r.reserved3452 = 8;
    r.timesRun = 9;
    r.uncleanExits = 10;
    // Setting the last byte of a reserved area pins its length as well as its start.
    r.reserved3464[7] = 0xA1;
    r.runningFlag = 1;
    r.reserved3476[0] = 0xA2;
    r.inputMode = 3;
    r.autosaveOn = 1;
    r.reserved3486[1] = 0xA3;
    r.moneyCopy = 123456;
    r.houseLevel = 4;
    r.reserved3496[11] = 0xA4;
    r.offerUseCounters[0] = 10;
    r.offerUseCounters[12] = -3;
    r.reserved3560[347] = 0xA5;
    r.stat(LifetimeStat::PlaySeconds) = 3600;
    r.stat(LifetimeStat::MapsUsed) = 12;

    Bytes expected(kSize, 0);
    putI32(expected, 0, 3);
    putText(expected, entryOffset(0, 0), "Ann");
    putU32(expected, entryOffset(0, 0) + 100, 0x01020304);
    putText(expected, entryOffset(2, 9), "Zed");
    putU32(expected, entryOffset(2, 9) + 100, 77);
    putI32(expected, 3124, 11);
    putI32(expected, 3128, 22);
    putI32(expected, 3132, 2);
    putI32(expected, 3136, 0);
    putI32(expected, 3140, 5);
    putText(expected, 3144, "Miner");
    putText(expected, 3244, "x");
    putText(expected, 3344, "y");
    putI32(expected, 3444, 6);
    putI32(expected, 3448, 7);
    putI32(expected, 3452, 8);
    putI32(expected, 3456, 9);
    putI32(expected, 3460, 10);
    // Offset 3464 + 7, the byte right before the running flag.
    expected[3471] = 0xA1;
    putI32(expected, 3472, 1);
    expected[3476] = 0xA2;
    expected[3484] = 3;
    expected[3485] = 1;
    expected[3487] = 0xA3;
    putI32(expected, 3488, 123456);
    putI32(expected, 3492, 4);
    expected[3507] = 0xA4;
    putI32(expected, 3508, 10);
    // Counter 12 sits 12 * 4 = 48 bytes after the first one and ends where the reserved area at
    // 3560 begins.
    putI32(expected, 3508 + 48, -3);
    // Offset 3560 + 347, the byte right before the lifetime counters.
    expected[3907] = 0xA5;
    putI32(expected, 3908, 3600);
    putI32(expected, 3908 + 64, 12);

    const auto bytes = settingsBytes(r);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), expected);

    // The way back: laid over a zeroed record, the same bytes have to give the original again,
    // reserved areas included.
    ProfileRecord back{};
    overlaySettingsBytes(back, expected);
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);
}

TEST_F(SettingsFileTest, TheFirstStartWritesTheDefaultProfile)
{
    const Profile p = startedProfile();
    // The start is marked before the file is saved, so the very first file already has one run
    // counted and the running flag set.
    EXPECT_EQ(readAll(file()), firstStartFile());
    EXPECT_EQ(p.newGameRequested(), 1);
    EXPECT_EQ(p.lastUsedItem(), 0);
    EXPECT_EQ(p.record().version, 3);
}

TEST_F(SettingsFileTest, EachStartIsCountedAndAnUncleanOneIsNoticed)
{
    startedProfile();  // first start, never exits properly
    Profile second = startedProfile();
    // The second start finds the flag of the first one still at 1 and counts an unclean exit.
    EXPECT_EQ(second.record().timesRun, 2);
    EXPECT_EQ(second.record().uncleanExits, 1);

    // A proper exit writes the flag back as 0, so the third start adds a run but no unclean exit,
    // and then sets the flag again for itself.
    second.exitGame();
    EXPECT_EQ(getI32(readAll(file()), 3472), 0);

    const Profile third = startedProfile();
    EXPECT_EQ(third.record().timesRun, 3);
    EXPECT_EQ(third.record().uncleanExits, 1);
    EXPECT_EQ(getI32(readAll(file()), 3472), 1);
}

TEST_F(SettingsFileTest, OnlyARunningFlagOfOneCountsAsAnUncleanExit)
{
    for (const std::int32_t flag : {0, 1, 2, -1}) {
        Bytes b = firstStartFile();
        // Starting from 4 shows both outcomes: a flag of 1 makes it 5, while 0, 2 and -1 leave it
        // alone.
        putI32(b, 3460, 4);
        putI32(b, 3472, flag);
        writeAll(file(), b);
        EXPECT_EQ(startedProfile().record().uncleanExits, flag == 1 ? 5 : 4) << "flag " << flag;
    }
}

namespace {

// What a start does with a file of one stored version: take its content over or replace it with
// the defaults, and whether the older counters go.
struct VersionCase {
    std::int32_t version;
    bool keepsContent;
    // Covers the rate answer, the offer counters, the reserved area behind them and the first
    // fifteen lifetime counters. Robots and maps lie beyond these and survive in version 1.
    bool dropsOldCounters;
};

// A used profile of the given version with something in every area the version rules touch.
Bytes usedProfile(std::int32_t version)
{
    // Values are chosen to differ from both zero and the defaults, so a field that was reset
    // cannot pass for one that was kept. The running flag stays 0, which keeps unclean exits out
    // of the picture.
    Bytes b(kSize, 0);
    putI32(b, 0, version);
    putText(b, entryOffset(1, 0), "Ann");
    putU32(b, entryOffset(1, 0) + 100, 500);
    putI32(b, 3124, 37);
    putI32(b, 3128, 42);
    putI32(b, 3132, 1);
    putText(b, 3144, "Digger");
    putI32(b, 3456, 5);
    b[3485] = 1;
    putI32(b, 3488, 900);
    putI32(b, 3508, 10);        // rate answer
    putI32(b, 3508 + 20, 7);    // offer counter 5
    b[3600] = 0x55;             // reserved area after the counters
    putI32(b, 3908, 1000);      // play seconds
    // 56 / 4 = 14 is the index of the fifteenth counter. Together with the next one it marks the
    // exact border of what version 1 drops.
    putI32(b, 3908 + 56, 9);    // teleports, the last of the first fifteen
    putI32(b, 3908 + 60, 4);    // robots
    putI32(b, 3908 + 64, 6);    // maps
    return b;
}

} // namespace

TEST_F(SettingsFileTest, TheStoredVersionDecidesWhatSurvivesAStart)
{
    // Versions 1 to 3 are known and keep their content. Zero, negative and newer numbers all lead
    // to a new profile.
    const VersionCase cases[] = {
        {3, true, false}, {2, true, false}, {1, true, true},       {0, false, true},
        {4, false, true}, {-1, false, true}, {INT_MAX, false, true}, {INT_MIN, false, true},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.version);
        writeAll(file(), usedProfile(c.version));
        const Profile p = startedProfile();
        const ProfileRecord& r = p.record();
        EXPECT_EQ(r.version, 3);
        // The saved file carries version 3 as well, so the next start does not apply the old rules
        // again.
        EXPECT_EQ(getI32(readAll(file()), 0), 3);
        if (c.keepsContent) {
            EXPECT_EQ(r.musicVolume, 37);
            EXPECT_EQ(r.effectsVolume, 42);
            EXPECT_EQ(r.languageIndex, 1);
            EXPECT_EQ(highscoreName(r, 0, 1), "Ann");
            EXPECT_EQ(highscoreScore(r, 0, 1), 500);
            EXPECT_STREQ(r.playerName, "Digger");
            // Five stored runs and this start.
            EXPECT_EQ(r.timesRun, 6);
            EXPECT_EQ(r.moneyCopy, 900);
            EXPECT_EQ(r.autosaveOn, 1);
            EXPECT_EQ(r.stat(LifetimeStat::Robots), 4);
            EXPECT_EQ(r.stat(LifetimeStat::MapsUsed), 6);
        } else {
            // A replaced profile has to match the defaults plus one marked start byte for byte, so
            // no leftover of the old file can hide in a field that is not checked by name.
            ProfileRecord fresh = defaultProfileRecord();
            markProgramStart(fresh);
            EXPECT_EQ(std::memcmp(&r, &fresh, sizeof r), 0);
            EXPECT_EQ(r.musicVolume, 100);
            EXPECT_EQ(r.timesRun, 1);
            EXPECT_EQ(highscoreName(r, 0, 1), "");
        }
        // Of the versions tried here, this holds for 2 and 3.
        const bool countersKept = c.keepsContent && !c.dropsOldCounters;
        EXPECT_EQ(r.rateAnswer(), countersKept ? 10 : 0);
        EXPECT_EQ(r.offerUseCounters[5], countersKept ? 7 : 0);
        // File offset 3600 is index 40 of the area that begins at 3560.
        EXPECT_EQ(r.reserved3560[3600 - 3560], countersKept ? 0x55 : 0);
        EXPECT_EQ(r.stat(LifetimeStat::PlaySeconds), countersKept ? 1000 : 0);
        EXPECT_EQ(r.stat(LifetimeStat::TeleportsUsed), countersKept ? 9 : 0);
    }
}

TEST(SettingsVersionRules, AVersionOneRecordBecomesVersionTwoBeforeTheStartIsMarked)
{
    // Runs the rules alone, because a whole start ends at version 3 and would hide this middle
    // step.
    ProfileRecord r{};
    r.version = 1;
    applyVersionRules(r);
    EXPECT_EQ(r.version, 2);
}

TEST_F(SettingsFileTest, AShortFileKeepsWhatItHoldsAndLeavesTheRestZero)
{
    Bytes b = usedProfile(3);
    // Both volumes end before byte 3132 and survive. What follows reads as zero and not as the
    // default: the language is 0 instead of -1, and the 5 stored runs are lost, so this start
    // counts as the first.
    b.resize(3132);  // ends just before the language index
    writeAll(file(), b);
    const Profile p = startedProfile();
    EXPECT_EQ(p.record().musicVolume, 37);
    EXPECT_EQ(p.record().effectsVolume, 42);
    EXPECT_EQ(p.record().languageIndex, 0);
    EXPECT_STREQ(p.record().playerName, "");
    EXPECT_EQ(p.record().timesRun, 1);
    // Saving writes a full-size record again, however short the file was.
    EXPECT_EQ(readAll(file()).size(), kSize);
}

TEST_F(SettingsFileTest, AFileShorterThanItsVersionWordIsReadOverZeros)
{
    struct Case {
        // Whole content of the file, shorter than the four bytes of the version.
        Bytes bytes;
        bool defaults;
    };
    // The missing high bytes of the version read as 0, so one byte of 3 is version 3.
    const Case cases[] = {{{}, true}, {{9}, true}, {{3, 0}, false}, {{3}, false}};
    // An empty file reads as version 0 and a single 9 as version 9. Neither is known, so both get
    // the defaults.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        writeAll(file(), c.bytes);
        const Profile p = startedProfile();
        EXPECT_EQ(p.record().version, 3);
        EXPECT_EQ(p.record().timesRun, 1);
        // With version 3 the missing volume counts as stored content and stays 0. Only an unknown
        // version brings the default of 100.
        EXPECT_EQ(p.record().musicVolume, c.defaults ? 100 : 0);
        EXPECT_EQ(readAll(file()).size(), kSize);
    }
}

TEST_F(SettingsFileTest, BytesBeyondTheRecordAreIgnoredAndNotWrittenBack)
{
    Bytes b = usedProfile(3);
    // Adds 1024 filler bytes behind the 3976 of the record.
    b.resize(5000, 0xEE);
    writeAll(file(), b);
    const Profile p = startedProfile();
    EXPECT_EQ(p.record().musicVolume, 37);
    EXPECT_EQ(readAll(file()).size(), kSize);
}

TEST_F(SettingsFileTest, NoiseGetsTheDefaultsUnlessItsVersionIsKnown)
{
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 rng(1234);
    Bytes noise(kSize);
    for (auto& byte : noise)
        byte = static_cast<std::uint8_t>(rng());

    // As a signed number this version is negative and therefore unknown.
    putU32(noise, 0, 0xDEADBEEF);
    writeAll(file(), noise);
    EXPECT_EQ(readAll(file()).size(), kSize);
    startedProfile();
    // The result equals a first start, so nothing of the noise was carried over.
    EXPECT_EQ(readAll(file()), firstStartFile());

    // A known version keeps the noise, so names without a terminator must stay in their field.
    putI32(noise, 0, 2);
    putI32(noise, 3472, 0);
    writeAll(file(), noise);
    const Profile p = startedProfile();
    // The noise has no terminator within this name, so reading has to stop at the end of the
    // 100-byte field instead of running on into the score.
    EXPECT_EQ(highscoreName(p.record(), 9, 2).size(), 100u);
    // The sum is done unsigned, as the stored count can be any value and a signed overflow would
    // be undefined.
    EXPECT_EQ(p.record().timesRun, static_cast<std::int32_t>(static_cast<std::uint32_t>(getI32(noise, 3456)) + 1));
}

TEST(SettingsCounters, ACounterAtItsLimitWrapsInsteadOfOverflowing)
{
    // The running flag of 1 is needed as well, since without it the unclean exits would not be
    // counted up to the wrap.
    ProfileRecord r = defaultProfileRecord();
    r.timesRun = INT_MAX;
    r.uncleanExits = INT_MAX;
    r.runningFlag = 1;
    markProgramStart(r);
    EXPECT_EQ(r.timesRun, INT_MIN);
    EXPECT_EQ(r.uncleanExits, INT_MIN);
}

TEST_F(SettingsFileTest, AnUnwritableFolderLeavesTheProfileInMemoryOnly)
{
    // Two folder levels are missing, so the file cannot be created.
    const fs::path missing = dir_ / "no" / "such" / "settings.cfg";
    Profile p(missing.string());
    // A failed save must not stop the start: the defaults are in place and the run is counted,
    // just not on disk.
    p.startUp();
    EXPECT_EQ(p.record().timesRun, 1);
    EXPECT_EQ(p.record().musicVolume, 100);
    EXPECT_FALSE(p.saveLocal());
    p.exitGame();
    // Saving must not create the missing folders either.
    EXPECT_FALSE(fs::exists(missing.parent_path()));
}

TEST_F(SettingsFileTest, AFailedSaveLeavesThePreviousFileWhole)
{
    Profile p = startedProfile();
    const Bytes before = readAll(file());
    // Changes the profile in memory, so old and new content can be told apart in the file.
    p.record().musicVolume = 5;

    // A file size limit makes the write fail part-way, like a full disk.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when the limit is exceeded. Ignored, it lets the
    // write fail with an error that saveLocal() can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Less than the 3976 bytes to be written. Only the soft limit is lowered, so it can be raised
    // again without special rights.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept for later, because the limit applies to the whole process and has to be
    // lifted before anything else writes to a file.
    const bool ok = p.saveLocal();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(readAll(file()), before);
    // A single entry in the folder means the failed save left no partial or temporary file beside
    // the settings.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    // With the limit gone the same profile saves normally, and the change that failed before
    // reaches the file.
    EXPECT_TRUE(p.saveLocal());
    EXPECT_EQ(getI32(readAll(file()), 3124), 5);
}

TEST(SettingsPath, TheFileSitsDirectlyInTheWritableFolder)
{
    // The folder comes with its final slash and must not get a second one.
    EXPECT_EQ(settingsFilePath("/data/delvix/"), "/data/delvix/settings.cfg");
}

TEST_F(SettingsFileTest, AFolderGivenRelativeToTheWorkingDirectoryIsReadBack)
{
    // The working directory belongs to the whole process, so it is remembered here and restored
    // before the check.
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    // This start writes through the path in the scratch folder and the next one reads through the
    // bare file name. A count of 2 shows that both reach the same file.
    startedProfile();
    Profile relative("settings.cfg");
    relative.startUp();
    fs::current_path(previous);
    EXPECT_EQ(relative.record().timesRun, 2);
}
