// The script format: commands, waits in frames, comments, and errors naming line and text.
#include "desktop/Script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace desktop {
namespace {

using Kind = ScriptCommand::Kind;

// Checks the script format in both directions: Script::parse turns text into a list of commands,
// and Script::lineFor and Script::secondsText turn commands back into text. Script::load does the
// same as parse for a file on disk. Both report through one result, which holds either the
// commands or an error message with an exit status. Waits are written in seconds but stored as
// whole frames, 60 to the second.
TEST(Script, EveryCommandParsesWithItsLineNumber)
{
    // The order matters: release needs the key held, drag and lift need a finger down, and click
    // needs it up again. The tab and the \r check that stray whitespace around a command is
    // ignored.
    const auto r = Script::parse("# a comment\n"
                                 "wait 0.5\n"
                                 "\n"
                                 "press left   # trailing comment\n"
                                 "release left\n"
                                 "key dpad-center\n"
                                 "touch 0.25 0.75\n"
                                 "drag 1 0\n"
                                 "lift\n"
                                 "click 0.5 0.5\n"
                                 "\tscreenshot shot.png\r\n"
                                 "quit\n",
                                 "s.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& c = *r.commands;
    // Twelve lines give ten commands, because the comment line and the blank line produce none.
    ASSERT_EQ(c.size(), 10U);
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].frames, 30);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, Kind::Press);
    EXPECT_EQ(c[1].key, KeyName::Left);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].kind, Kind::Release);
    EXPECT_EQ(c[3].kind, Kind::Key);
    EXPECT_EQ(c[3].key, KeyName::DpadCenter);
    EXPECT_EQ(c[4].kind, Kind::Touch);
    EXPECT_DOUBLE_EQ(c[4].x, 0.25);
    EXPECT_DOUBLE_EQ(c[4].y, 0.75);
    EXPECT_EQ(c[5].kind, Kind::Drag);
    EXPECT_DOUBLE_EQ(c[5].x, 1.0);
    EXPECT_DOUBLE_EQ(c[5].y, 0.0);
    EXPECT_EQ(c[6].kind, Kind::Lift);
    EXPECT_EQ(c[7].kind, Kind::Click);
    EXPECT_EQ(c[8].kind, Kind::Screenshot);
    // The \r of the line ending must not become part of the file name.
    EXPECT_EQ(c[8].file, "shot.png");
    EXPECT_EQ(c[8].line, 11);
    EXPECT_EQ(c[9].kind, Kind::Quit);
    EXPECT_EQ(c[9].line, 12);
}

TEST(Script, AllElevenKeyNamesAreKnown)
{
    const char* names[] = {"left", "right", "up", "down", "enter", "back",
                           "dpad-left", "dpad-right", "dpad-up", "dpad-down", "dpad-center"};
    for (const char* name : names) {
        const auto r = Script::parse(std::string("key ") + name, "k");
        ASSERT_TRUE(r.ok()) << r.error;
        // Compares the text rather than the enum value, so left and dpad-left have to stay
        // distinct keys.
        EXPECT_EQ(keyNameText(r.commands->front().key), name);
    }
}

TEST(Script, WaitsRoundToTheNearestWholeFrame)
{
    // The value is seconds times 60, rounded: 0.008 gives 0.48 and so 0, while 0.009 gives 0.54
    // and so 1. The last entry is the largest wait the parser accepts.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"0", 0}, {"1", 60}, {"2.5", 150}, {"0.0166667", 1}, {"0.008", 0}, {"0.009", 1},
        {"0.1", 6}, {"1e1", 600}, {"+3", 180}, {"1000000", 60'000'000}};
    for (const auto& [text, frames] : cases) {
        const auto r = Script::parse(std::string("wait ") + text, "w");
        ASSERT_TRUE(r.ok()) << text << ": " << r.error;
        EXPECT_EQ(r.commands->front().frames, frames) << text;
    }
}

TEST(Script, AnEmptyOrCommentOnlyScriptHasNoCommands)
{
    for (const char* text : {"", "\n\n", "# only\n   # comments\n", " \t \r\n"}) {
        const auto r = Script::parse(text, "e");
        ASSERT_TRUE(r.ok()) << r.error;
        // An empty script is a success with an empty list, not an error, so callers must not
        // assume a first command.
        EXPECT_TRUE(r.commands->empty());
    }
}

struct BadScript {
    const char* text;
    const char* error; ///< the whole message
};

// Each table row runs as a test of its own, so one wrong message does not hide the others.
class ScriptErrors : public testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrors, ABadLineIsReportedWithItsNumberAndText)
{
    const auto r = Script::parse(GetParam().text, "script.txt");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error, GetParam().error);
    // The same status that the program itself exits with for a bad script line.
    EXPECT_EQ(r.exitStatus, 2);
}

// The first row shows that blank and comment lines count towards the line number. The rows from
// "drag 0.5 0.5" on, except the last, depend on state carried between lines: which keys are held
// and whether a finger is down. "key up" includes its own release, so a following "release up"
// finds the key not down. In the last row the 45-character word is cut to its first 40 characters
// plus dots.
INSTANTIATE_TEST_SUITE_P(Table, ScriptErrors, testing::Values(
    BadScript{"wait 1\n\n\n\n\n# x\nkey jump\n", "script.txt:7: unknown key 'jump'"},
    BadScript{"jump", "script.txt:1: unknown command 'jump'"},
    BadScript{"WAIT 1", "script.txt:1: unknown command 'WAIT'"},
    BadScript{"wait", "script.txt:1: wait takes one number of SECONDS"},
    BadScript{"wait 1 2", "script.txt:1: wait takes one number of SECONDS"},
    BadScript{"wait -1", "script.txt:1: bad SECONDS '-1' (expected a number from 0 to 1000000)"},
    BadScript{"wait 1s", "script.txt:1: bad SECONDS '1s' (expected a number from 0 to 1000000)"},
    BadScript{"wait nan", "script.txt:1: bad SECONDS 'nan' (expected a number from 0 to 1000000)"},
    BadScript{"wait inf", "script.txt:1: bad SECONDS 'inf' (expected a number from 0 to 1000000)"},
    BadScript{"wait 1e300", "script.txt:1: bad SECONDS '1e300' (expected a number from 0 to 1000000)"},
    BadScript{"press", "script.txt:1: press takes one KEY"},
    BadScript{"key left right", "script.txt:1: key takes one KEY"},
    BadScript{"touch 0.5", "script.txt:1: touch takes X and Y"},
    BadScript{"click 1.5 0.5", "script.txt:1: X '1.5' is not a fraction of the screen from 0 to 1"},
    BadScript{"touch 0.5 -0.1", "script.txt:1: Y '-0.1' is not a fraction of the screen from 0 to 1"},
    BadScript{"touch 0,5 0.5", "script.txt:1: X '0,5' is not a fraction of the screen from 0 to 1"},
    BadScript{"lift now", "script.txt:1: lift takes nothing, got 'now'"},
    BadScript{"quit 0", "script.txt:1: quit takes nothing, got '0'"},
    BadScript{"screenshot", "script.txt:1: screenshot takes one FILE"},
    BadScript{"screenshot a b", "script.txt:1: screenshot takes one FILE"},
    BadScript{"drag 0.5 0.5", "script.txt:1: drag without a finger down (touch first)"},
    BadScript{"touch 0 0\nlift\nlift", "script.txt:3: lift without a finger down (touch first)"},
    BadScript{"touch 0 0\ntouch 1 1", "script.txt:2: touch while a finger is down (lift it first)"},
    BadScript{"touch 0 0\nclick 1 1", "script.txt:2: click while a finger is down (lift it first)"},
    BadScript{"press back\nkey back", "script.txt:2: key 'back' is already down"},
    BadScript{"press up\npress up", "script.txt:2: key 'up' is already down"},
    BadScript{"release up", "script.txt:1: key 'up' is not down"},
    BadScript{"key up\nrelease up", "script.txt:2: key 'up' is not down"},
    BadScript{"unknownwordthatgoesonandonandonforeverandever",
              "script.txt:1: unknown command 'unknownwordthatgoesonandonandonforeveran...'"}));

TEST(Script, WritingACommandGivesALineThatParsesBackToIt)
{
    std::vector<ScriptCommand> commands;
    // Sets only the fields that the kind uses. The rest keep their defaults, and the comparison at
    // the end expects the parsed command to have them too.
    const auto add = [&](Kind kind, auto setup) {
        ScriptCommand c;
        c.kind = kind;
        setup(c);
        commands.push_back(c);
    };
    // 59 and 61 frames have no finite decimal form in seconds, so the written text must be precise
    // enough to round back to the same frame. 60'000'000 frames is 1000000 s, the parser's upper
    // limit.
    for (std::int64_t frames : {0, 1, 7, 59, 61, 1234567, 60'000'000})
        add(Kind::Wait, [&](ScriptCommand& c) { c.frames = frames; });
    // The commands must form a valid script in this order, since the parser rejects a release
    // without a press or a click while a finger is down.
    add(Kind::Press, [](ScriptCommand& c) { c.key = KeyName::DpadLeft; });
    add(Kind::Release, [](ScriptCommand& c) { c.key = KeyName::DpadLeft; });
    add(Kind::Key, [](ScriptCommand& c) { c.key = KeyName::Enter; });
    add(Kind::Touch, [](ScriptCommand& c) { c.x = 641.0 / 1280.0; c.y = 1.0 / 3.0; });
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so a fraction written with too few digits
    // would not compare equal.
    add(Kind::Drag, [](ScriptCommand& c) { c.x = 0.1 + 0.2; c.y = 1.0; });
    add(Kind::Lift, [](ScriptCommand&) {});
    // 5e-324 is the smallest positive double, which must be neither written as 0 nor rejected when
    // read back.
    add(Kind::Click, [](ScriptCommand& c) { c.x = 0.0; c.y = 5e-324; });
    add(Kind::Screenshot, [](ScriptCommand& c) { c.file = "out/frame.png"; });
    add(Kind::Quit, [](ScriptCommand&) {});

    std::string text;
    for (const auto& c : commands)
        text += Script::lineFor(c) + "\n";
    const auto r = Script::parse(text, "written");
    ASSERT_TRUE(r.ok()) << r.error << "\n" << text;
    ASSERT_EQ(r.commands->size(), commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        auto expected = commands[i];
        expected.line = static_cast<int>(i) + 1;
        EXPECT_EQ((*r.commands)[i], expected) << Script::lineFor(commands[i]);
    }
}

TEST(Script, SecondsAreWrittenShort)
{
    EXPECT_EQ(Script::secondsText(30), "0.5");
    EXPECT_EQ(Script::secondsText(60), "1");
    // 1/60 s is 0.01666..., shortened to four decimals. Reading it back gives 0.0167 * 60 = 1.002,
    // which still rounds to 1 frame.
    EXPECT_EQ(Script::secondsText(1), "0.0167");
    EXPECT_EQ(Script::secondsText(0), "0");
}

TEST(Script, LoadingReadsAFileAndNamesItInErrors)
{
    const auto dir = std::filesystem::temp_directory_path() / "delvix-script-test";
    std::filesystem::create_directories(dir);
    const auto path = (dir / "bad.txt").string();
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before load reads it.
        std::ofstream(path) << "wait 1\nkey jump\n";
    }
    auto r = Script::load(path);
    ASSERT_FALSE(r.ok());
    // Errors carry the path exactly as it was passed to load, in the place where parse puts its
    // name argument.
    EXPECT_EQ(r.error, path + ":2: unknown key 'jump'");
    EXPECT_EQ(r.exitStatus, 2);

    {
        // Opening the same path again truncates it, so nothing of the bad script remains.
        std::ofstream(path) << "wait 1\nkey enter\n";
    }
    r = Script::load(path);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.commands->size(), 2U);

    // A missing file is a failure at run time, not a bad script line.
    r = Script::load((dir / "missing.txt").string());
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("missing.txt"), std::string::npos);
    EXPECT_EQ(r.exitStatus, 1);
    // Reached only when the assertions above hold. A folder left by an earlier run does no harm,
    // because create_directories accepts one that exists and the files are rewritten.
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace desktop
