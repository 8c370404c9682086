// The delvix program as a user runs it: exit statuses and what it prints.
#include "DesktopTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace desktop {
namespace {

// Runs the built delvix binary through a shell and checks its exit status, the text it prints and
// the files it leaves behind. A test builds a command line, runProgram passes it to popen, and the
// result comes back as an Outcome. DELVIX_BIN must name the folder holding the program, or the
// fixture skips the test. Files that the tests write go into the fixture's scratch folder.
struct Outcome {
    int status = -1;
    std::string output; ///< standard output and standard error together
};

/// Runs the built program with `args` (already quoted for the shell).
Outcome runProgram(const std::string& args)
{
    // Without the variable the default Outcome comes back, whose status of -1 matches none of the
    // statuses the tests expect.
    const char* bin = std::getenv("DELVIX_BIN");
    if (!bin)
        return {};
    // popen captures standard output only, so 2>&1 folds error messages into the same pipe. The
    // single quotes keep a folder name with spaces in one piece.
    const std::string command = std::string("'") + bin + "/delvix' " + args + " 2>&1";
    Outcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buf[4096];
    std::size_t n = 0;
    // Reads to end of file before pclose, so a program with much to print is not cut off or left
    // blocked on a full pipe.
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        out.output.append(buf, n);
    const int raw = pclose(pipe);
    // pclose returns a wait status, not an exit code: on Linux, exit 2 arrives as 512. Any other
    // ending becomes -1.
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

class ProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DELVIX_BIN"))
            GTEST_SKIP() << "DELVIX_BIN is not set";
    }
    /// Headless, with the built assets when the environment names them, and a fresh data folder.
    std::string common() const
    {
        // The trailing space in the result lets callers append further options directly.
        const char* assets = std::getenv("DELVIX_ASSETS");
        return "--headless --assets '" + (assets ? std::string(assets) : dir.str()) + "' --data-dir '" + (dir / "d") +
               "' ";
    }

    test::ScratchDir dir;
};

TEST_F(ProgramTest, HelpAndVersionPrintAndSucceed)
{
    auto r = runProgram("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("--record FILE"), std::string::npos);
    EXPECT_NE(r.output.find("dpad-center"), std::string::npos);
    r = runProgram("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "delvix 1.5.40\n");
}

TEST_F(ProgramTest, ABadCommandLineExitsWithTwoNamingTheOption)
{
    auto r = runProgram("--frames 1 --size 12");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("'12' for --size"), std::string::npos) << r.output;
    r = runProgram("--nonsense");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--nonsense"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, ABadScriptLineExitsWithTwoAndAMissingScriptWithOne)
{
    const auto script = dir.write("s.txt", "# test\nwait 0.1\ntouch 2 0.5\n");
    auto r = runProgram(common() + "--script '" + script + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("s.txt:3: X '2' is not a fraction"), std::string::npos) << r.output;
    r = runProgram(common() + "--script '" + (dir / "missing.txt") + "'");
    // A script that cannot be read gives 1, while one that is read but malformed gives 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("missing.txt"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, AHeadlessRunWritesItsScreenshotAndRecordingAndSucceeds)
{
    const auto script = dir.write("s.txt", "wait 0.1\nclick 0.5 0.5\nwait 0.1\n");
    const auto r = runProgram(common() + "--script '" + script + "' --seed 3 --screenshot '" + (dir / "end.png") +
                              "' --record '" + (dir / "rec.txt") + "' --log '" + (dir / "log.txt") + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(test::pngSize(dir / "end.png"), (std::pair{800, 480}));
    const auto recording = test::readText(dir / "rec.txt");
    // The script's click shows up in the recording as a touch at the same place.
    EXPECT_NE(recording.find("touch 0.5 0.5\n"), std::string::npos) << recording;
    EXPECT_TRUE(std::filesystem::exists(dir / "log.txt"));
}

TEST_F(ProgramTest, AMissingOrBrokenAssetExitsWithOneNamingTheFile)
{
    const char* built = std::getenv("DELVIX_ASSETS");
    if (!built)
        GTEST_SKIP() << "DELVIX_ASSETS is not set";
    struct Damage {
        const char* file;
        bool remove;  ///< false: overwrite it with bytes that are no such file
    };
    constexpr Damage kCases[] = {
        {"tile/dx_A_TEST.tmx", false},
        {"tile/dx_B_TEST.tmx", true},
        {"images/player1.plist", false},
        {"images/saloon/obj_saloon_hi.png", true},
        {"images/light.png", false},
    };
    for (const Damage& damage : kCases) {
        const std::string assets = dir / "assets";
        // Starts each case from a full copy, so the damaged file is the only one wrong and the
        // message has to name it.
        std::filesystem::remove_all(assets);
        std::filesystem::copy(built, assets, std::filesystem::copy_options::recursive);
        const std::string target = assets + "/" + damage.file;
        if (damage.remove)
            std::filesystem::remove(target);
        else
            dir.write("assets/" + std::string(damage.file), "<not what it claims");
        // Does not use common(), which would point at the intact assets instead of this copy.
        const auto r = runProgram("--headless --frames 5 --assets '" + assets + "' --data-dir '" + (dir / "d") + "'");
        EXPECT_EQ(r.status, 1) << damage.file << "\n" << r.output;
        EXPECT_NE(r.output.find(damage.file), std::string::npos) << damage.file << "\n" << r.output;
    }
}

} // namespace
} // namespace desktop
