// The desktop program's command line: good lines give the right options, bad ones name
// the bad option or value.
#include "desktop/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace desktop {
namespace {

// Checks the command line parser by feeding it whole lines as text. A line is cut at its spaces,
// runs of spaces giving no empty words, and parsed against a fixed environment unless a test
// passes its own. Good lines are checked field by field, while bad ones sit in a table that pairs
// each line with text its error must contain. The words are views into the line, so the line has
// to outlive them.
std::vector<std::string_view> split(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const auto sp = line.find(' ', pos);
        const auto end = sp == std::string_view::npos ? line.size() : sp;
        if (end > pos)
            words.push_back(line.substr(pos, end - pos));
        // Steps over the space. After the last word this goes past the end of the line, which ends
        // the loop.
        pos = end + 1;
    }
    return words;
}

// Fixed values keep the expected folders independent of the machine that runs the tests.
const Environment kEnv{"/xdg", "/home/ann"};

CommandLineResult parseLine(std::string_view line, const Environment& env = kEnv)
{
    // Named so that the span handed to the parser points at a vector that lives through the call.
    const auto words = split(line);
    return CommandLine::parse(std::span<const std::string_view>(words), env);
}

TEST(CommandLine, NoOptionsGiveTheWindowDefaults)
{
    const auto r = parseLine("");
    // An assertion rather than an expectation, because the next line dereferences the options and
    // a failed parse must stop the test here.
    ASSERT_TRUE(r.ok()) << r.error;
    const Options& o = *r.options;
    EXPECT_EQ(o.dataDir, "/xdg/delvix/");
    EXPECT_EQ(o.assetsDir, "");
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 768);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_EQ(o.lang, "ch");
    EXPECT_EQ(o.sdk, SdkMode::Ads);
    EXPECT_EQ(o.analyticsUrl, "");
    EXPECT_EQ(o.logFile, "");
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.version);
}

TEST(CommandLine, HeadlessDefaultsToTheDesignSizeUnlessASizeIsGiven)
{
    // Headless runs need --frames or --script, so both lines in this test carry one of them.
    auto r = parseLine("--headless --frames 1");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options->width, 800);
    EXPECT_EQ(r.options->height, 480);

    // The size stands before --headless on purpose: the smaller default must not overwrite a size
    // that was already given.
    r = parseLine("--size 1024x600 --headless --script s.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options->width, 1024);
    EXPECT_EQ(r.options->height, 600);
}

TEST(CommandLine, EveryOptionReachesItsField)
{
    // The values differ from the defaults, so an option that is accepted but not stored fails its
    // check. --headless is left out because it is refused together with --fullscreen.
    const auto r = parseLine(
        "--data-dir /tmp/d --assets /opt/a --size 640x360 --fullscreen --frames 90 --script s.txt "
        "--screenshot out.png --seed -42 --lang en --log log.txt --record rec.txt --sdk none "
        "--analytics-url https://hits.example/collect");
    ASSERT_TRUE(r.ok()) << r.error;
    const Options& o = *r.options;
    // The data folder gains a closing slash, while the assets folder below is kept as typed.
    EXPECT_EQ(o.dataDir, "/tmp/d/");
    EXPECT_EQ(o.assetsDir, "/opt/a");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    EXPECT_TRUE(o.fullscreen);
    // Compared as an optional, so a missing value fails the check too.
    EXPECT_EQ(o.frames, 90);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.screenshotFile, "out.png");
    // A negative seed is valid, whereas a negative frame count is refused in the table below.
    EXPECT_EQ(o.seed, -42);
    EXPECT_EQ(o.lang, "en");
    EXPECT_EQ(o.logFile, "log.txt");
    EXPECT_EQ(o.recordFile, "rec.txt");
    EXPECT_EQ(o.sdk, SdkMode::None);
    EXPECT_EQ(o.analyticsUrl, "https://hits.example/collect");
}

TEST(CommandLine, ValuesMayFollowAnEqualsSignAndTheLastRepeatWins)
{
    // The two --frames use different spellings, so the later one has to win across both forms. The
    // data folder already ends in a slash and must not get a second one.
    const auto r = parseLine("--frames=10 --data-dir=/a/ --frames 20 --sdk=none --sdk=ads");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options->frames, 20);
    EXPECT_EQ(r.options->dataDir, "/a/");
    EXPECT_EQ(r.options->sdk, SdkMode::Ads);
}

TEST(CommandLine, HelpAndVersionAreFlags)
{
    auto r = parseLine("--help");
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.options->help);
    r = parseLine("--version");
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.options->version);
    // The text is compared whole, line end included, so a new version number has to be entered
    // here as well.
    EXPECT_EQ(CommandLine::versionText(), "delvix 1.5.40\n");
}

TEST(CommandLine, TheDataDirDefaultFollowsTheEnvironment)
{
    EXPECT_EQ(CommandLine::defaultDataDir({"/x/share", "/home/b"}), "/x/share/delvix/");
    // A closing slash in the setting must not lead to a double one.
    EXPECT_EQ(CommandLine::defaultDataDir({"/x/share/", "/home/b"}), "/x/share/delvix/");
    EXPECT_EQ(CommandLine::defaultDataDir({"", "/home/b"}), "/home/b/.local/share/delvix/");
    // A relative XDG_DATA_HOME is not a valid setting and falls back to HOME.
    EXPECT_EQ(CommandLine::defaultDataDir({"rel/share", "/home/b"}), "/home/b/.local/share/delvix/");
    // With neither variable set the result is empty, not a path starting at the root.
    EXPECT_EQ(CommandLine::defaultDataDir({"", ""}), "");
    // A directory given on the command line wins over the environment.
    const auto r = parseLine("--data-dir here", Environment{"", ""});
    ASSERT_TRUE(r.ok());
    // A relative folder is accepted from the option, unlike from the environment, and gets its
    // closing slash.
    EXPECT_EQ(r.options->dataDir, "here/");
}

// Holds plain pointers, which is enough because the table is filled with string literals.
struct BadLine {
    const char* line;
    const char* mentions; ///< the error text must contain this
};

// Adds no state of its own; it only ties the table to the test below.
class CommandLineErrors : public testing::TestWithParam<BadLine> {};

TEST_P(CommandLineErrors, ABadLineIsRefusedWithAMessageNamingIt)
{
    const auto r = parseLine(GetParam().line);
    // Printing the line tells which table entry was wrongly accepted.
    ASSERT_FALSE(r.ok()) << GetParam().line;
    // Only a part of the message has to match, so the wording around it can change without
    // touching the table.
    EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
}

// As lines are cut at spaces, an empty value can only be written with an equals sign, as in
// --sdk=. The entry 0x480 is a width of zero, not a hexadecimal number, and the long row of nines
// is beyond 64 bits. Entries that give just the option's name leave open how the value is quoted.
// The last two are made of valid options and fail only by their combination.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineErrors, testing::Values(
    BadLine{"--bogus", "unknown option '--bogus'"},
    BadLine{"--frames 3 --bogus=3", "unknown option '--bogus'"},
    BadLine{"stray", "unexpected argument 'stray'"},
    BadLine{"-h", "unexpected argument '-h'"},
    BadLine{"--frames", "--frames needs a value"},
    BadLine{"--headless --script", "--script needs a value"},
    BadLine{"--headless=yes", "--headless takes no value"},
    BadLine{"--frames 0", "'0' for --frames"},
    BadLine{"--frames -5", "'-5' for --frames"},
    BadLine{"--frames 12abc", "'12abc' for --frames"},
    BadLine{"--frames 99999999999999999999", "for --frames"},
    BadLine{"--seed 1.5", "'1.5' for --seed"},
    BadLine{"--seed", "--seed needs a value"},
    BadLine{"--size 800", "'800' for --size"},
    BadLine{"--size 800x", "'800x' for --size"},
    BadLine{"--size x480", "'x480' for --size"},
    BadLine{"--size 0x480", "'0x480' for --size"},
    BadLine{"--size 800x480x2", "for --size"},
    BadLine{"--size 20000x480", "for --size"},
    BadLine{"--size -800x480", "for --size"},
    BadLine{"--sdk maybe", "'maybe' for --sdk"},
    BadLine{"--sdk=", "'' for --sdk"},
    BadLine{"--lang=", "'' for --lang"},
    BadLine{"--lang zh/../x", "for --lang"},
    BadLine{"--analytics-url ftp://x", "'ftp://x' for --analytics-url"},
    BadLine{"--data-dir=", "for --data-dir"},
    BadLine{"--screenshot=", "for --screenshot"},
    BadLine{"--headless --frames 1 --fullscreen", "--fullscreen"},
    BadLine{"--headless", "--headless needs --frames N or --script FILE"}));

TEST(CommandLine, HelpDocumentsEveryOptionAndTheScriptFormat)
{
    const std::string help = CommandLine::helpText();
    // Options are listed with their placeholders, so a changed argument name fails as well. The
    // list is kept by hand: a new option or script command is checked only once it is added here.
    for (const char* word : {"--data-dir DIR", "--assets DIR", "--size WxH", "--fullscreen", "--headless",
                             "--frames N", "--script FILE", "--screenshot FILE", "--seed N", "--lang CODE",
                             "--log FILE", "--record FILE", "--sdk ads|none", "--analytics-url URL", "--help",
                             "--version", "wait SECONDS", "press KEY", "release KEY", "key KEY", "touch X Y",
                             "drag X Y", "lift", "click X Y", "screenshot FILE", "quit", "dpad-center",
                             "Exit status"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    // Every line fits an 80-column terminal.
    std::istringstream lines(help);
    // getline drops the line break, so the limit applies to the visible text alone, and a line
    // that is too long does not stop the others from being checked.
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80U) << line;
}

} // namespace
} // namespace desktop
