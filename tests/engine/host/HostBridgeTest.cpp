// Tests of the host bridge slot, the recording bridge and the desktop bridge.
#include "stage/host/DesktopHostBridge.h"
#include "stage/host/HostBridge.h"
#include "stage/host/NullHostBridge.h"
#include "stage/host/RecordingHostBridge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using stage::DesktopHostBridge;
using stage::HostBridge;
using stage::RecordingHostBridge;

namespace {

// Checks the host bridge through its shared slot and through two implementations, one that writes
// requests down as text lines and one that acts on a desktop. The slot outlives a test, so a test
// that installs a bridge takes it out again. The desktop checks feed tables of addresses and
// locale names to static helpers, then move on to fixtures that change the process environment or
// write a small shell script to act as the opener. That script runs as a separate process, so its
// fixture polls for the file the script leaves behind.
TEST(CurrentHostBridge, DoesNothingUntilOneIsInstalled)
{
    HostBridge::setCurrent(nullptr);
    HostBridge& b = HostBridge::current();
    EXPECT_NE(dynamic_cast<stage::NullHostBridge*>(&b), nullptr);
    EXPECT_FALSE(b.openUrl("https://example.org/"));
    EXPECT_FALSE(b.callStaticVoid("a/B", "m", "x"));
    EXPECT_EQ(b.deviceLanguage(), "en");

    auto owned = std::make_unique<RecordingHostBridge>();
    // The slot takes ownership, so the raw pointer is kept first; it is only relied on while this
    // bridge stays installed.
    RecordingHostBridge* rec = owned.get();
    HostBridge::setCurrent(std::move(owned));
    HostBridge::current().endApplication();
    EXPECT_TRUE(rec->endRequested());
    HostBridge::setCurrent(nullptr);
}

TEST(RecordingHostBridge, RecordsRequestsInOrderAndAnswersWhatTheTestSet)
{
    RecordingHostBridge b;
    b.setLanguage("zh");
    b.setIntResult("org/host/Support", "getSDKVersion", 21);
    EXPECT_TRUE(b.openUrl("https://store.example/app"));
    EXPECT_TRUE(b.callStaticVoid("org/sdk/Helper", "ReceiveCppMessage", R"({"calling_method_name":"video"})"));
    EXPECT_EQ(b.callStaticInt("org/host/Support", "getSDKVersion"), 21);
    // A method with no preset answer yields 0, yet the call is still recorded below.
    EXPECT_EQ(b.callStaticInt("org/host/Support", "other"), 0);
    b.endApplication();
    EXPECT_EQ(b.deviceLanguage(), "zh");
    // Setting answers and asking for the language leave no line; the URL, static call and end
    // requests do, in call order.
    EXPECT_EQ(b.lines(), (std::vector<std::string>{
                             "openUrl https://store.example/app",
                             R"(callStaticVoid org/sdk/Helper ReceiveCppMessage {"calling_method_name":"video"})",
                             "callStaticInt org/host/Support getSDKVersion",
                             "callStaticInt org/host/Support other",
                             "endApplication",
                         }));
    EXPECT_TRUE(b.endRequested());
}

TEST(DesktopHostBridge, OpensOnlyHttpAndHttpsAddresses)
{
    struct Case {
        const char* url;
        bool openable;
    };
    constexpr Case cases[] = {
        {"https://store.example/app?id=1&x=2", true},
        {"HTTP://EXAMPLE.ORG", true},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"market://details?id=x", false},
        {"javascript:alert(1)", false},
        {"-https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopHostBridge::isOpenableUrl(c.url), c.openable) << c.url;
}

TEST(DesktopHostBridge, ReadsTheLanguageCodeFromLocaleNames)
{
    struct Case {
        const char* locale;
        const char* code;
    };
    // The code is the lower-cased part before the first separator, so "pt_BR.UTF-8@euro" gives
    // "pt". "C" and "POSIX" name no language, and a digit as in "e1" disqualifies the part.
    constexpr Case cases[] = {
        {"zh_CN.UTF-8", "zh"}, {"en_US", "en"}, {"pt_BR.UTF-8@euro", "pt"}, {"de", "de"},
        {"FR_fr", "fr"},       {"ast_ES", "ast"}, {"C", ""},             {"POSIX", ""},
        {"C.UTF-8", ""},       {"e1_XX", ""},    {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopHostBridge::languageOfLocale(c.locale), c.code) << c.locale;
}

// Environment variables belong to the whole process, so each test starts with these unset and the
// values found before it are put back afterwards.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // Keeps "unset" apart from "set but empty", so that TearDown can restore either state
            // exactly.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
    }
    void TearDown() override
    {
        // SetUp pushed one entry per name in the same order, so index i pairs a name with its
        // saved value.
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i]) ::setenv(kNames[i], saved_[i]->c_str(), 1);
            else ::unsetenv(kNames[i]);
        }
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, TheDesktopLanguageFollowsTheLocaleVariablesInTheirOrder)
{
    // One bridge serves all the steps, so the language has to be read from the environment at each
    // call rather than kept from construction.
    DesktopHostBridge b;
    EXPECT_EQ(b.deviceLanguage(), "en");
    ::setenv("LANG", "zh_CN.UTF-8", 1);
    EXPECT_EQ(b.deviceLanguage(), "zh");
    ::setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    EXPECT_EQ(b.deviceLanguage(), "de");
    ::setenv("LC_ALL", "", 1); // set but empty counts as unset
    EXPECT_EQ(b.deviceLanguage(), "de");
    ::setenv("LC_ALL", "C", 1);
    // "C" carries no language, but being non-empty it still ends the search: the result is the
    // default "en", not "de" from LC_MESSAGES.
    EXPECT_EQ(b.deviceLanguage(), "en");
}

// Provides a bridge whose opener is a script in a private directory, so a test can see exactly
// which arguments the started program received.
class DesktopOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("stage_host_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Writes its arguments, one a line, then renames the file into place in one step.
        opener_ = dir_ / "opener";
        // The unnamed stream closes at the end of this statement, so the script is fully written
        // before anything runs it. The argument count comes first, which shows whether an address
        // was split.
        std::ofstream(opener_) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n";
        fs::permissions(opener_, fs::perms::owner_all);
        bridge_.setOpener(opener_.string());
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::optional<std::string> argsSeen() const
    {
        const fs::path out = opener_.string() + ".args";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The file appears under this name only by the rename, so once it exists its text is
        // complete.
        while (!fs::exists(out)) {
            if (std::chrono::steady_clock::now() > until) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::stringstream text;
        text << std::ifstream(out).rdbuf();
        return text.str();
    }

    fs::path dir_;
    fs::path opener_;
    DesktopHostBridge bridge_;
};

TEST_F(DesktopOpener, PassesTheAddressAsOneArgumentThatNoShellReads)
{
    const fs::path marker = dir_ / "marker";
    // Holds no blank, which would get it refused; a shell would expand ${IFS} to one and create
    // the marker file.
    const std::string url = "https://example.org/?q=$(touch${IFS}" + marker.string() + ")&a=';|`x`";
    ASSERT_TRUE(bridge_.openUrl(url));
    const auto args = argsSeen();
    ASSERT_TRUE(args.has_value()) << "the opener never ran";
    EXPECT_EQ(*args, "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(DesktopOpener, RefusedAddressesStartNothing)
{
    EXPECT_FALSE(bridge_.openUrl("file:///etc/passwd"));
    // The address is now acceptable but the program does not exist, and openUrl has to report that
    // itself.
    bridge_.setOpener((dir_ / "no-such-program").string());
    EXPECT_FALSE(bridge_.openUrl("https://example.org/"));
    // Absence cannot be polled for, so a wrongly started opener gets a moment to leave its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(opener_.string() + ".args"));
}

TEST(DesktopHostBridge, RoutesStaticJavaCallsAndTheEndToItsHandlers)
{
    DesktopHostBridge b;
    // Without handlers a void call reports false and an int call gives 0.
    EXPECT_FALSE(b.callStaticVoid("a/B", "m", "x"));
    EXPECT_EQ(b.callStaticInt("a/B", "n"), 0);

    std::string seen;
    int ends = 0;
    b.setStaticVoidHandler([&](const std::string& c, const std::string& m, const std::string& a) { seen = c + "." + m + "(" + a + ")"; });
    // Gives -1 for other names, so the 17 below shows that both strings arrived unchanged.
    b.setStaticIntHandler([](const std::string& c, const std::string& m) { return c == "a/B" && m == "n" ? 17 : -1; });
    b.setEndHandler([&] { ++ends; });
    EXPECT_TRUE(b.callStaticVoid("a/B", "m", "{}"));
    EXPECT_EQ(seen, "a/B.m({})");
    EXPECT_EQ(b.callStaticInt("a/B", "n"), 17);
    EXPECT_FALSE(b.endRequested());
    b.endApplication();
    EXPECT_TRUE(b.endRequested());
    EXPECT_EQ(ends, 1);
}

} // namespace
