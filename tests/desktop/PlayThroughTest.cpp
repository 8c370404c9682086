// The built program played end to end from scripts: the profile of a first start, a game
// saved by the autosave and continued in later runs, and a trip into the mine whose
// screenshots show the darkness, the lamp's pulse, the cracks and the fog.
// The files are read here from their documented layouts, not through the game's records.
#include "DesktopTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <stdlib.h>
#include <sys/wait.h>
#include <vector>

namespace desktop {
namespace {

// --- the two binary files ------------------------------------------------------------------

std::int32_t int32At(const std::string& bytes, std::size_t offset)
{
    if (offset + 4 > bytes.size())
        return INT32_MIN;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

void putInt32(std::string& bytes, std::size_t offset, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

/// Where the first difference of two byte strings lies, or "none".
std::string firstDifference(const std::string& a, const std::string& b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() && ib == b.end())
        return "none";
    return "offset " + std::to_string(ia - a.begin()) + " (sizes " + std::to_string(a.size()) + " and " +
           std::to_string(b.size()) + ")";
}

/// "settings.cfg": 3976 bytes, little-endian.
namespace settings {
constexpr std::size_t kSize = 3976;
constexpr std::size_t kVersion = 0;
constexpr std::size_t kMusicVolume = 3124;
constexpr std::size_t kEffectsVolume = 3128;
constexpr std::size_t kLanguage = 3132;
constexpr std::size_t kVibration = 3136;
constexpr std::size_t kPlayerName = 3144;
constexpr std::size_t kReservedOne = 3448;  ///< a reserved word whose default is 1
constexpr std::size_t kTimesRun = 3456;
constexpr std::size_t kUncleanExits = 3460;
constexpr std::size_t kRunningFlag = 3472;
constexpr std::size_t kAutosaveOn = 3485;   ///< one byte
constexpr std::size_t kMoneyCopy = 3488;
constexpr std::size_t kLifetimeStats = 3908;  ///< 17 words
/// Rows of the lifetime statistics.
enum Stat : std::size_t { PlaySeconds, GamesStarted, DaysPlayed, MoneyEarned, MoneySpent, BestDepth, OresDug, EarthDug };

std::int32_t stat(const std::string& bytes, Stat s) { return int32At(bytes, kLifetimeStats + 4 * s); }

/// The whole file of a first start, from the table of defaults.
std::string firstStart()
{
    std::string b(kSize, '\0');
    putInt32(b, kVersion, 3);
    putInt32(b, kMusicVolume, 100);
    putInt32(b, kEffectsVolume, 100);
    // -1 until a catalog is loaded; loading the start-up language ("ch", row 0) stores its row.
    putInt32(b, kLanguage, 0);
    putInt32(b, kVibration, 1);
    std::memcpy(&b[kPlayerName], "Player", 6);
    putInt32(b, kReservedOne, 1);
    putInt32(b, kTimesRun, 1);
    putInt32(b, kRunningFlag, 1);  // the program is running: no exit has cleared it yet
    return b;
}
} // namespace settings

/// A save slot: a 32-byte header, the 424-byte block, stock, discovered ores, then one byte
/// per tile of "game" and of "fog".
class Slot {
public:
    static constexpr std::size_t kBlock = 32;
    static constexpr std::size_t kItemCount = 456;
    static constexpr std::size_t kOreDiscovered = 1656;
    static constexpr std::size_t kTiles = 2856;
    // Offsets inside the block.
    static constexpr std::size_t kMoney = 32;
    static constexpr std::size_t kHealth = 36;
    static constexpr std::size_t kPickaxeLevel = 44;
    static constexpr std::size_t kLampLevel = 48;
    static constexpr std::size_t kCartLevel = 52;
    static constexpr std::size_t kSavedTileX = 56;
    static constexpr std::size_t kSavedTileY = 60;
    static constexpr std::size_t kStatPlaySeconds = 64;
    static constexpr std::size_t kStatSessions = 68;
    static constexpr std::size_t kStatMoneyEarned = 76;
    static constexpr std::size_t kStatBestDepth = 84;
    static constexpr std::size_t kStatOresDug = 88;
    static constexpr std::size_t kStatEarthDug = 92;
    static constexpr std::size_t kRobotLevel = 124;
    static constexpr std::size_t kSpareOne = 136;

    explicit Slot(std::string bytes) : bytes_(std::move(bytes)) {}

    [[nodiscard]] const std::string& bytes() const { return bytes_; }
    [[nodiscard]] bool hasMagic() const { return bytes_.compare(0, 4, "DLVX") == 0; }
    [[nodiscard]] std::int32_t header(int word) const { return int32At(bytes_, 4 * static_cast<std::size_t>(word)); }
    [[nodiscard]] int width() const { return header(4); }
    [[nodiscard]] int height() const { return header(5); }
    [[nodiscard]] std::int32_t block(std::size_t offset) const { return int32At(bytes_, kBlock + offset); }
    [[nodiscard]] float health() const
    {
        const auto raw = static_cast<std::uint32_t>(block(kHealth));
        float f = 0;
        std::memcpy(&f, &raw, sizeof f);
        return f;
    }
    [[nodiscard]] std::int32_t oreDiscovered(int gid) const
    {
        return int32At(bytes_, kOreDiscovered + 4 * static_cast<std::size_t>(gid));
    }
    [[nodiscard]] int gameTile(int x, int y) const { return tile(0, x, y); }
    [[nodiscard]] int fogTile(int x, int y) const { return tile(1, x, y); }

    /// The bytes with the block word at `offset` set to `value` (to compare the rest).
    [[nodiscard]] std::string withBlock(std::size_t offset, std::int32_t value) const
    {
        std::string b = bytes_;
        putInt32(b, kBlock + offset, value);
        return b;
    }

private:
    [[nodiscard]] int tile(int layer, int x, int y) const
    {
        const std::size_t at = kTiles + static_cast<std::size_t>(layer * width() * height() + y * width() + x);
        return at < bytes_.size() ? static_cast<signed char>(bytes_[at]) : -100;
    }
    std::string bytes_;
};

// --- screenshots --------------------------------------------------------------------------

/// A PNG screenshot held in memory as RGBA; coordinates from the top-left corner.
class Picture {
public:
    explicit Picture(const std::string& path)
    {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded)
            return;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba)
            return;
        width_ = rgba->w;
        height_ = rgba->h;
        pixels_.resize(static_cast<std::size_t>(width_ * height_ * 4));
        for (int y = 0; y < height_; ++y)
            std::memcpy(&pixels_[static_cast<std::size_t>(y * width_ * 4)],
                        static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, static_cast<std::size_t>(width_ * 4));
        SDL_FreeSurface(rgba);
    }

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    [[nodiscard]] stage::Color4B at(int x, int y) const
    {
        const Uint8* p = &pixels_[static_cast<std::size_t>((y * width_ + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
    [[nodiscard]] static int luma(stage::Color4B c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

    /// The pixels of [x0, x1) x [y0, y1) that pass `test`.
    [[nodiscard]] int count(int x0, int y0, int x1, int y1, const std::function<bool(stage::Color4B)>& test) const
    {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x)
                n += test(at(x, y)) ? 1 : 0;
        return n;
    }
    /// The mean brightness (0..255) of [x0, x1) x [y0, y1).
    [[nodiscard]] double meanLuma(int x0, int y0, int x1, int y1) const
    {
        long sum = 0;
        long n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x, ++n)
                sum += luma(at(x, y));
        return n ? static_cast<double>(sum) / static_cast<double>(n) : -1;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Uint8> pixels_;
};

// --- running the program ------------------------------------------------------------------

struct ProgramRun {
    int status = -1;
    std::string output;  ///< standard output and standard error together
    double seconds = 0;  ///< wall time
};

/// Runs the built program headless in folder `workDir` (where its scripts write their
/// screenshots) with the data folder `workDir`/data and the built assets.
ProgramRun runDelvix(const std::string& workDir, const std::string& args)
{
    const char* bin = std::getenv("DELVIX_BIN");
    const char* assets = std::getenv("DELVIX_ASSETS");
    std::string command = "cd '" + workDir + "' && '" + std::string(bin ? bin : ".") + "/delvix' --headless";
    if (assets)
        command += " --assets '" + std::string(assets) + "'";
    command += " --data-dir data " + args + " 2>&1";
    ProgramRun run;
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        run.output.append(buf, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ delvix  ] %s: %.2f s\n", args.c_str(), run.seconds);
    return run;
}

/// The lines of `text` from the one after `from` (or the start, when empty) up to the one
/// before `to` (or the end, when empty); empty when a named marker is missing.
std::string section(const std::string& text, const std::string& from, const std::string& to)
{
    std::size_t begin = 0;
    if (!from.empty()) {
        begin = text.find(from + "\n");
        if (begin == std::string::npos)
            return "";
        begin += from.size() + 1;
    }
    std::size_t end = text.size();
    if (!to.empty()) {
        end = text.find(to + "\n", begin);
        if (end == std::string::npos)
            return "";
    }
    return text.substr(begin, end - begin);
}

/// The values the first statistics dump of a log gives the game (the block before "GAME").
std::map<std::string, std::int32_t> loggedGameStatistics(const std::string& log)
{
    std::map<std::string, std::int32_t> out;
    std::istringstream in(section(log, "PLAYER ****************", "GAME ****************"));
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t space = line.find_last_of(' ');
        if (space != std::string::npos)
            out[line.substr(0, space)] = std::atoi(line.c_str() + space + 1);
    }
    return out;
}

/// A fresh folder of this process (several builds may run these tests at once), removed at
/// the end.
class PlayDir {
public:
    PlayDir()
    {
        std::string name = (std::filesystem::temp_directory_path() / "delvix-play-XXXXXX").string();
        if (mkdtemp(name.data()))
            path_ = name;
    }
    ~PlayDir()
    {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    PlayDir(const PlayDir&) = delete;
    PlayDir& operator=(const PlayDir&) = delete;

    [[nodiscard]] bool ok() const { return !path_.empty(); }
    [[nodiscard]] std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    [[nodiscard]] std::string str() const { return path_.string(); }
    /// Writes `bytes` to `name` in the folder.
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(*this / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path path_;
};

constexpr const char* kMarkerOres = "# -- ores in the backpack --";
constexpr const char* kMarkerSold = "# -- sold --";
/// 301 s of play: one autosave (every 300 s), in whole 1/60 s frames.
constexpr const char* kPastAutosave = "wait 301\n";

class PlayThroughTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DELVIX_BIN") || !std::getenv("DELVIX_TEST_DATA"))
            GTEST_SKIP() << "DELVIX_BIN or DELVIX_TEST_DATA is not set";
        ASSERT_TRUE(dir.ok()) << "no scratch folder";
        walk = test::readText(std::string(std::getenv("DELVIX_TEST_DATA")) + "/play/mine_walk.txt");
        ASSERT_FALSE(section(walk, "", kMarkerOres).empty()) << "mine_walk.txt lost its markers";
        ASSERT_FALSE(section(walk, kMarkerOres, kMarkerSold).empty()) << "mine_walk.txt lost its markers";
    }

    [[nodiscard]] std::string data(const std::string& name) const { return test::readText(dir / ("data/" + name)); }

    /// A first start with nothing in the data folder.
    void firstStart()
    {
        const ProgramRun r = runDelvix(dir.str(), "--frames 1");
        ASSERT_EQ(r.status, 0) << r.output;
    }

    /// Changes the profile as the game's own options would (the game is not running).
    void editSettings(const std::function<void(std::string&)>& edit)
    {
        std::string bytes = data("settings.cfg");
        ASSERT_EQ(bytes.size(), settings::kSize);
        edit(bytes);
        dir.write("data/settings.cfg", bytes);
    }

    PlayDir dir;
    std::string walk;  ///< tests/data/play/mine_walk.txt
};

TEST_F(PlayThroughTest, AFirstStartFromAnEmptyFolderWritesTheDefaultProfile)
{
    firstStart();
    const std::string bytes = data("settings.cfg");
    ASSERT_EQ(bytes.size(), settings::kSize);
    EXPECT_EQ(int32At(bytes, settings::kVersion), 3);
    EXPECT_EQ(int32At(bytes, settings::kMusicVolume), 100);
    EXPECT_EQ(int32At(bytes, settings::kEffectsVolume), 100);
    EXPECT_EQ(int32At(bytes, settings::kLanguage), 0) << "the start-up language's row";
    EXPECT_EQ(std::string(bytes.c_str() + settings::kPlayerName), "Player");
    EXPECT_EQ(int32At(bytes, settings::kTimesRun), 1);
    EXPECT_EQ(int32At(bytes, settings::kUncleanExits), 0);
    EXPECT_EQ(int32At(bytes, settings::kRunningFlag), 1);
    // Every other byte (highscores, reserved words, statistics) has its default too.
    EXPECT_EQ(firstDifference(bytes, settings::firstStart()), "none");
    EXPECT_FALSE(std::filesystem::exists(dir / "data/slot0.txt")) << "nothing is saved without a save";

    // A second start finds the running flag still set: the first run did not exit through
    // the menu, so it counts as unclean. Its language is the one it starts in.
    ASSERT_EQ(runDelvix(dir.str(), "--frames 1 --lang en").status, 0);
    const std::string again = data("settings.cfg");
    EXPECT_EQ(int32At(again, settings::kTimesRun), 2);
    EXPECT_EQ(int32At(again, settings::kUncleanExits), 1);
    EXPECT_EQ(int32At(again, settings::kLanguage), 1);
    EXPECT_EQ(int32At(again, settings::kMusicVolume), 100);
}

TEST_F(PlayThroughTest, AnAutosavedGameContinuesWithItsMineMoneyStockLevelsStatisticsAndTile)
{
    firstStart();
    // The house page's autosave switch, and money a former game left to carry over.
    editSettings([](std::string& b) {
        b[settings::kAutosaveOn] = 1;
        putInt32(b, settings::kMoneyCopy, 1234);
    });
    // The tiny surface only makes the frames cheap: the rules count in tiles, not pixels.
    const std::string size = "--size 80x48 ";

    // A new mine: down the shaft, three ores into the backpack, then the autosave.
    dir.write("new.txt", section(walk, "", kMarkerOres) + kPastAutosave);
    ProgramRun r = runDelvix(dir.str(), size + "--seed 7 --script new.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    const Slot saved(data("slot0.txt"));
    ASSERT_TRUE(saved.hasMagic());
    EXPECT_EQ(saved.header(1), 1);
    EXPECT_EQ(saved.header(2), 424);
    EXPECT_EQ(saved.header(3), 1);
    ASSERT_EQ(saved.width(), 100);
    ASSERT_EQ(saved.height(), 300);
    ASSERT_EQ(saved.bytes().size(), Slot::kTiles + 2u * 100u * 300u);
    EXPECT_EQ(saved.block(Slot::kMoney), 1234) << "the new game carries the profile's money over";
    EXPECT_EQ(int32At(data("settings.cfg"), settings::kMoneyCopy), 1234);
    EXPECT_EQ(saved.block(Slot::kSavedTileY), 12) << "the miner is in the tunnel right of the shaft";
    EXPECT_GE(saved.block(Slot::kSavedTileX), 28);
    EXPECT_EQ(saved.block(Slot::kStatOresDug), 3);
    EXPECT_EQ(saved.block(Slot::kStatEarthDug), 1);
    EXPECT_EQ(saved.block(Slot::kStatBestDepth), 12);
    EXPECT_EQ(saved.block(Slot::kStatSessions), 1);
    EXPECT_EQ(saved.block(Slot::kStatMoneyEarned), 0);
    EXPECT_LT(saved.health(), 100.0F) << "every crack stage costs stamina";
    EXPECT_EQ(saved.oreDiscovered(57), 1) << "silver";
    EXPECT_EQ(saved.oreDiscovered(51), 1) << "the artifact";
    // Dug tiles are open tunnel under lifted fog; the far mine is still earth in the dark.
    for (const auto& [x, y] : {std::pair{26, 11}, {26, 12}, {28, 12}, {29, 12}}) {
        EXPECT_TRUE(saved.gameTile(x, y) == 0 || (saved.gameTile(x, y) >= 11 && saved.gameTile(x, y) <= 13))
            << x << "," << y << " holds " << saved.gameTile(x, y);
        EXPECT_EQ(saved.fogTile(x, y), 0) << x << "," << y;
    }
    for (int y = 5; y < 13; ++y)
        EXPECT_EQ(saved.gameTile(27, y), 9) << "the entrance shaft's ladder at row " << y;
    EXPECT_NE(saved.fogTile(60, 100), 0);

    // Continued: the first statistics dump shows the saved game's, and the next autosave,
    // without a step taken, writes the same slot with one more session.
    dir.write("stay.txt", kPastAutosave);
    r = runDelvix(dir.str(), size + "--script stay.txt --log stay.log");
    ASSERT_EQ(r.status, 0) << r.output;
    const auto logged = loggedGameStatistics(test::readText(dir / "stay.log"));
    EXPECT_EQ(logged.at("No gameplays"), 1);
    EXPECT_EQ(logged.at("Best depth"), saved.block(Slot::kStatBestDepth));
    EXPECT_EQ(logged.at("Ores dug"), saved.block(Slot::kStatOresDug));
    EXPECT_EQ(logged.at("Earth dug"), saved.block(Slot::kStatEarthDug));
    EXPECT_EQ(logged.at("Gameplay seconds"), saved.block(Slot::kStatPlaySeconds));
    EXPECT_EQ(logged.at("Robot level"), saved.block(Slot::kRobotLevel));
    const Slot resaved(data("slot0.txt"));
    EXPECT_EQ(resaved.block(Slot::kStatSessions), 2);
    EXPECT_GE(resaved.block(Slot::kStatPlaySeconds), saved.block(Slot::kStatPlaySeconds));
    // Play seconds follow the wall clock; everything else (tiles, fog, money, stamina, levels,
    // stock, discoveries, statistics, the miner's tile) is as it was.
    const auto comparable = [](const Slot& s) {
        return Slot(s.withBlock(Slot::kStatPlaySeconds, 0)).withBlock(Slot::kStatSessions, 0);
    };
    EXPECT_EQ(firstDifference(comparable(saved), comparable(resaved)), "none");

    // Continued again and walked to the saloon door: nothing is sold, so the backpack came
    // back empty; the next autosave has the miner at the door.
    dir.write("sell.txt", section(walk, kMarkerOres, kMarkerSold) + kPastAutosave);
    r = runDelvix(dir.str(), size + "--script sell.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    const Slot atSaloon(data("slot0.txt"));
    EXPECT_EQ(atSaloon.block(Slot::kSavedTileX), 37);
    EXPECT_EQ(atSaloon.block(Slot::kSavedTileY), 4);
    EXPECT_EQ(atSaloon.block(Slot::kMoney), 1234);
    EXPECT_EQ(atSaloon.block(Slot::kStatMoneyEarned), 0);
    EXPECT_EQ(atSaloon.block(Slot::kStatOresDug), 3);
    EXPECT_EQ(atSaloon.block(Slot::kStatSessions), 3);
    EXPECT_EQ(settings::stat(data("settings.cfg"), settings::MoneyEarned), 0);
    EXPECT_EQ(settings::stat(data("settings.cfg"), settings::GamesStarted), 3);
}

TEST_F(PlayThroughTest, TheMineWalkDigsCollectsClimbsAndSellsUnderTheLampAndTheFog)
{
    const ProgramRun r = runDelvix(dir.str(), "--seed 7 --script '" + std::string(std::getenv("DELVIX_TEST_DATA")) +
                                           "/play/mine_walk.txt'");
    ASSERT_EQ(r.status, 0) << r.output;

    // The sale at the saloon door, kept by the profile's next save.
    const std::string profile = data("settings.cfg");
    EXPECT_GT(settings::stat(profile, settings::MoneyEarned), 0);
    EXPECT_EQ(settings::stat(profile, settings::OresDug), 3);
    EXPECT_EQ(settings::stat(profile, settings::EarthDug), 1);
    EXPECT_EQ(settings::stat(profile, settings::BestDepth), 12);

    const auto shot = [this](const std::string& name) {
        Picture p(dir / name);
        EXPECT_EQ(p.width(), 800) << name;
        EXPECT_EQ(p.height(), 480) << name;
        return p;
    };
    const Picture surface = shot("surface.png");
    const Picture shaft = shot("shaft.png");
    const Picture ladderTop = shot("ladder_top.png");
    ASSERT_EQ(surface.width(), 800);

    // Darkness: the corners of the screen are black below ground and bright sky above; the
    // lamp lights the miner's surroundings.
    for (const Picture* p : {&surface, &ladderTop})
        EXPECT_GT(p->meanLuma(0, 0, 60, 60), 100);
    EXPECT_LT(shaft.meanLuma(0, 0, 60, 60), 20);
    EXPECT_LT(shaft.meanLuma(740, 420, 800, 480), 20);
    EXPECT_GT(shaft.meanLuma(430, 200, 480, 280), 50);

    // The lamp pulses: its rim grows and shrinks while the miner stands still.
    double brightest = 0;
    double darkest = 255;
    for (const char* name : {"shaft.png", "shaft_pulse_1.png", "shaft_pulse_2.png"}) {
        const double rim = shot(name).meanLuma(575, 200, 650, 280);
        brightest = std::max(brightest, rim);
        darkest = std::min(darkest, rim);
    }
    EXPECT_GT(brightest - darkest, 3.0) << "the light's rim did not move";

    // Cracks: the tile being dug left of the miner gains dark lines.
    const auto darkPixels = [](const Picture& p) {
        return p.count(285, 200, 365, 285, [](stage::Color4B c) { return Picture::luma(c) < 40; });
    };
    const int before = darkPixels(shot("dig_start.png"));
    const int cracked = darkPixels(shot("dig_cracks.png"));
    EXPECT_GT(cracked, before + 60) << before << " dark pixels before the dig";

    // Fog: tile (30, 6) was black beside the tent and shows its earth once the lamp passed
    // it in the shaft (both on the surface, where no darkness covers anything); further
    // from the shaft the fog stays. The band is the top of row 6, above the joystick.
    EXPECT_LT(surface.meanLuma(0, 385, 40, 400), 30);
    EXPECT_GT(ladderTop.meanLuma(680, 385, 720, 400), 60);
    EXPECT_LT(ladderTop.meanLuma(760, 385, 800, 400), 30);

    // The sale's red message is up at the door and was not on the way there.
    const auto redPixels = [](const Picture& p) {
        return p.count(0, 300, 800, 480, [](stage::Color4B c) { return c.r > 180 && c.g < 70 && c.b < 70; });
    };
    EXPECT_EQ(redPixels(ladderTop), 0);
    EXPECT_GT(redPixels(shot("saloon.png")), 500);
}

TEST_F(PlayThroughTest, ARockDroppedOnTheMinerEndsPlayAndKeepsTheDeathInSlotOne)
{
    const ProgramRun r = runDelvix(dir.str(), "--size 80x48 --seed 7 --script '" +
                                                  std::string(std::getenv("DELVIX_TEST_DATA")) + "/play/rock_death.txt'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "data/slot0.txt")) << "the player's slot is not touched";
    const Slot death(data("slot1.txt"));
    ASSERT_TRUE(death.hasMagic());
    EXPECT_EQ(death.block(Slot::kSavedTileX), 28);
    EXPECT_EQ(death.block(Slot::kSavedTileY), 9);
    EXPECT_EQ(death.gameTile(28, 9), 1) << "the rock lies where the miner stood";
    const int above = death.gameTile(28, 8);
    EXPECT_TRUE(above == 0 || (above >= 11 && above <= 13)) << "the rock's old tile holds " << above;
    EXPECT_EQ(death.block(Slot::kStatOresDug), 1);
    // The moves after the death would have taken him down the shaft to row 12.
    const std::string profile = data("settings.cfg");
    EXPECT_EQ(settings::stat(profile, settings::BestDepth), 9);
    EXPECT_EQ(settings::stat(profile, settings::OresDug), 1);
}

/// A script's moves: its commands without comments, screenshots and the closing waits.
std::vector<std::string> moves(const std::string& script)
{
    std::vector<std::string> out;
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("screenshot ", 0) == 0)
            continue;
        out.push_back(line);
    }
    while (!out.empty() && (out.back() == "quit" || out.back().rfind("wait ", 0) == 0))
        out.pop_back();
    return out;
}

TEST_F(PlayThroughTest, TheDemoTripMakesTheMovesOfTheTestedMineWalk)
{
    const std::string demo =
        test::readText(std::string(std::getenv("DELVIX_TEST_DATA")) + "/../../scripts/demo/first_trip.txt");
    ASSERT_FALSE(demo.empty());
    EXPECT_GT(moves(walk).size(), 20u);
    EXPECT_EQ(moves(demo), moves(walk));
}

} // namespace
} // namespace desktop
