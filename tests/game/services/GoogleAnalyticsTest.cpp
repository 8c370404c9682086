// Analytics hits: the exact query of each hit as a loopback server receives it, the encoder,
// the version table, and when nothing is sent.
#include "services/GoogleAnalytics.h"

#include "app/GameOptions.h"

#include "engine/net/LoopbackHttpServer.h"

#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/host/HostBridge.h"
#include "stage/host/RecordingHostBridge.h"
#include "stage/stage/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace delvix;

namespace {

// "Mozilla/5.0 (Linux; U; Android 4.4; PT-BR; 1) AppleWebkit/534.30 (KHTML, like Gecko)
// Version/4.0 Mobile Safari/534.30", encoded.
const std::string kEncodedAgent =
    "Mozilla%2F5%2E0%20%28Linux%3B%20U%3B%20Android%204%2E4%3B%20PT%2DBR%3B%201%29%20"
    "AppleWebkit%2F534%2E30%20%28KHTML%2C%20like%20Gecko%29%20Version%2F4%2E0%20Mobile%20"
    "Safari%2F534%2E30";

// Fixes everything a hit depends on: a recording bridge answers for the device, the log goes into
// a vector, and a loopback server stands at the analytics address. Tests post through the shared
// reporter, then pump the main queue until the server or the log shows the result.
class GoogleAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto bridge = std::make_unique<stage::RecordingHostBridge>();
        // The two answers appear in the expected queries: the language as "pt_br" in the ul field
        // and "PT-BR" in the user agent, and SDK level 20 as Android 4.4.
        bridge->setLanguage("pt_br");
        bridge->setIntResult("org/stage/lib/StageHelper", "getSDKVersion", 20);
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards. It
        // is valid only as long as this bridge stays installed.
        bridge_ = bridge.get();
        stage::HostBridge::setCurrent(std::move(bridge));
        stage::setLogSink([this](const std::string& line) { log_.push_back(line); });
        // Reset after the bridge is installed, so the new reporter finds this bridge when it asks
        // for the device language.
        GoogleAnalytics::resetInstance();
        GameOptions::instance().analyticsUrl = server_.url("");
    }

    void TearDown() override
    {
        GoogleAnalytics::resetInstance();
        GameOptions::instance().analyticsUrl.clear();
        // The sink captures this fixture, so it has to be removed before the fixture and its log_
        // are destroyed.
        stage::setLogSink({});
        stage::HostBridge::setCurrent(nullptr);
    }

    /// The reporter with the fields the main menu fills in.
    static GoogleAnalytics& analytics()
    {
        GoogleAnalytics& ga = GoogleAnalytics::instance();
        // Platform 1 and the size 800 by 480 give the tid and sr fields that the expected queries
        // contain. The set-up is repeated on every call, which the tests rely on being harmless.
        ga.setUpTracking(1, 800, 480);
        return ga;
    }

    /// Runs the main queue until `done` holds or a generous limit passes.
    template <typename Done>
    static bool runUntil(Done done)
    {
        // No scene runs here, so the main queue has to be drained by hand; work posted to it would
        // otherwise stay there. The condition is tested after each drain, and 1000 rounds of 5 ms
        // limit the sleep to about five seconds.
        for (int i = 0; i < 1000; ++i) {
            stage::Stage::instance().mainQueue().drain();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    [[nodiscard]] bool logged(const std::string& text) const
    {
        // Matches part of a line, so a caller can leave out the status and body that follow a
        // response message.
        return std::any_of(log_.begin(), log_.end(),
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    /// The request line of every request the server has read.
    [[nodiscard]] std::vector<std::string> requestLines() const
    {
        std::vector<std::string> lines;
        // Cuts at the first line break. If there is none, find gives npos and substr keeps the
        // whole head.
        for (const std::string& head : server_.requestHeads())
            lines.push_back(head.substr(0, head.find("\r\n")));
        return lines;
    }

    testnet::LoopbackHttpServer server_;
    stage::RecordingHostBridge* bridge_ = nullptr;
    std::vector<std::string> log_;
};

} // namespace

TEST_F(GoogleAnalyticsTest, AScreenViewIsOneGetWithTheFieldsInTheirOrder)
{
    analytics().postHit("appview", "main menu");
    // Checked before the queue is drained, so the message has to be written by the post itself and
    // not when the answer comes.
    EXPECT_TRUE(logged("GoogleAnalytics post hit"));

    ASSERT_TRUE(runUntil([this] { return !requestLines().empty(); }));
    // Only the free text is encoded: the space in "main menu" becomes %20, while the hyphens of
    // the id, the underscore of the language and the dots of the version go out as they are.
    EXPECT_EQ(requestLines(), std::vector<std::string>{
                                  "GET /collect?v=1&ul=pt_br&tid=UA-00000000-1&cid=1&t=appview&cd=main%20menu"
                                  "&an=Delvix&av=1.5.40&sr=800x480&ua=" + kEncodedAgent + " HTTP/1.1"});

    // The answer is only logged, with the status and the text.
    EXPECT_TRUE(runUntil([this] { return logged("GoogleAnalytics response hit 200 hello from loopback"); }));
}

TEST_F(GoogleAnalyticsTest, AnEventCarriesLabelAndValueOnlyWhenTheyAreGiven)
{
    analytics().postEvent("game", "Buy Item", "ladder", "12");
    // Waiting here before the second post settles the order in which the server lists the two
    // requests.
    ASSERT_TRUE(runUntil([this] { return requestLines().size() == 1; }));
    // Empty strings mean that no label or value is given: el and ev are left out altogether
    // instead of being sent with empty values.
    analytics().postEvent("game", "BigDiamondFound", "", "");
    ASSERT_TRUE(runUntil([this] { return requestLines().size() == 2; }));
    EXPECT_TRUE(logged("GoogleAnalytics post event"));

    const std::string tail = "&an=Delvix&av=1.5.40&sr=800x480&ua=" + kEncodedAgent + " HTTP/1.1";
    EXPECT_EQ(requestLines(),
              (std::vector<std::string>{
                  "GET /collect?v=1&ul=pt_br&tid=UA-00000000-1&cid=1&t=event&ec=game&ea=Buy%20Item&el=ladder&ev=12" +
                      tail,
                  "GET /collect?v=1&ul=pt_br&tid=UA-00000000-1&cid=1&t=event&ec=game&ea=BigDiamondFound" + tail}));
}

TEST_F(GoogleAnalyticsTest, NothingIsSentOrLoggedWithoutAnAddressOrWhileDisabled)
{
    GameOptions::instance().analyticsUrl.clear();
    EXPECT_EQ(GoogleAnalytics::collectUrl(), "");
    analytics().postHit("appview", "no address");
    analytics().postEvent("game", "SaveLevel", "", "");

    GameOptions::instance().analyticsUrl = server_.url("");
    // The flag belongs to the shared reporter and has to survive analytics(), which sets up
    // tracking again on the next line.
    analytics().setEnabled(false);
    analytics().postHit("appview", "disabled");

    analytics().setEnabled(true);
    analytics().postHit("appview", "sent");
    // Waiting for the answer to the last hit also gives any hit that should have been held back
    // time to reach the server, so the count of one below means something.
    ASSERT_TRUE(runUntil([this] { return logged("GoogleAnalytics response hit"); }));

    const std::vector<std::string> lines = requestLines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_NE(lines.front().find("&cd=sent&"), std::string::npos);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "GoogleAnalytics post hit"), 1);
    EXPECT_FALSE(logged("GoogleAnalytics post event"));
}

TEST_F(GoogleAnalyticsTest, AFailedRequestIsLoggedAndNotRetried)
{
    // Points the reporter at a port other than the fixture server's, so the request fails and the
    // running server must stay without requests.
    GameOptions::instance().analyticsUrl = "http://127.0.0.1:" + std::to_string(testnet::LoopbackHttpServer::unusedPort());
    analytics().postHit("appview", "gameplay");
    EXPECT_TRUE(runUntil([this] { return logged("GoogleAnalytics hit response failed"); }));
    EXPECT_TRUE(requestLines().empty());
}

TEST_F(GoogleAnalyticsTest, TheCollectionEndpointHangsOffTheGivenRoot)
{
    // Only the address is built here and nothing is posted. A root that ends in a slash doesn't
    // get a second one, and a root without one has it added before "collect".
    GameOptions::instance().analyticsUrl = "http://stats.example.org/";
    EXPECT_EQ(GoogleAnalytics::collectUrl(), "http://stats.example.org/collect");
    GameOptions::instance().analyticsUrl = "http://stats.example.org/ga";
    EXPECT_EQ(GoogleAnalytics::collectUrl(), "http://stats.example.org/ga/collect");
}

TEST_F(GoogleAnalyticsTest, TheInstanceStartsWithTheFixedFieldsAndTheDeviceLanguage)
{
    // Takes the instance directly, not through analytics(), because that would fill in the
    // tracking fields before their starting values are checked.
    GoogleAnalytics& ga = GoogleAnalytics::instance();
    EXPECT_EQ(ga.clientId(), "1");
    EXPECT_EQ(ga.dataSource(), "app");
    EXPECT_EQ(ga.language(), "pt_br");
    EXPECT_TRUE(ga.isEnabled());
    EXPECT_EQ(ga.trackingId(), "");

    // Platform numbers and property numbers differ: platform 3 has the property ending in 2. The
    // resolution is width, then "x", then height.
    ga.setUpTracking(3, 1280, 768);
    EXPECT_EQ(ga.trackingId(), "UA-00000000-2");
    EXPECT_EQ(ga.appName(), "Delvix");
    EXPECT_EQ(ga.appVersion(), "1.5.40");
    EXPECT_EQ(ga.screenResolution(), "1280x768");
}

TEST(GoogleAnalyticsFields, EachPlatformHasItsPropertyAndOthersTakeTheFirst)
{
    const std::string_view first = GoogleAnalytics::trackingIdFor(1);
    EXPECT_TRUE(first.starts_with("UA-"));
    std::vector<std::string_view> ids{first, GoogleAnalytics::trackingIdFor(3), GoogleAnalytics::trackingIdFor(17),
                                      GoogleAnalytics::trackingIdFor(7)};
    // Sorting puts equal ids side by side, and unique returns the end only if it dropped none, so
    // the four platforms must have four different ids.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(GoogleAnalytics::trackingIdFor(2), first);
    EXPECT_EQ(GoogleAnalytics::trackingIdFor(0), first);
}

TEST(GoogleAnalyticsFields, UriEncodeKeepsOnlyLettersAndDigits)
{
    struct Case {
        std::string in;
        std::string out;
    };
    // Even "-._~", which URI encoders commonly keep, are escaped. Text is encoded byte by byte, so
    // the two bytes of a UTF-8 letter give two escapes; they are above 0x7F and must not be
    // sign-extended where char is signed. The explicit length 2 keeps the zero byte, at which a
    // plain literal would end.
    const Case cases[] = {
        {"", ""},
        {"Az09", "Az09"},
        {"a b", "a%20b"},
        {"-._~", "%2D%2E%5F%7E"},
        {"a&b=c/d?", "a%26b%3Dc%2Fd%3F"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string("\0\x7F", 2), "%00%7F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GoogleAnalytics::UriEncode(c.in), c.out) << c.in;
}

TEST(GoogleAnalyticsFields, ApiLevelsMapToAndroidVersions)
{
    struct Case {
        int level;
        std::string_view version;
    };
    // Levels 19 and 20 share "4.4". Levels without an entry of their own, among them 25, 30, 0 and
    // -1, take "6.0", so a host that reports 0 still yields a usable version.
    const Case cases[] = {{1, "1.0"},   {3, "1.5"},  {6, "2.0.1"}, {10, "2.3.7"}, {15, "4.0.4"}, {19, "4.4"},
                          {20, "4.4"},  {21, "5.0"}, {23, "6.0"},  {24, "7.0"},   {25, "6.0"},   {30, "6.0"},
                          {0, "6.0"},   {-1, "6.0"}};
    for (const Case& c : cases)
        EXPECT_EQ(GoogleAnalytics::androidVersionOf(c.level), c.version) << c.level;
}

TEST_F(GoogleAnalyticsTest, TheAndroidVersionIsAskedFromTheHost)
{
    bridge_->setIntResult("org/stage/lib/StageHelper", "getSDKVersion", 30);
    // Drops the calls recorded so far, so the single line expected below is the one made by this
    // query.
    bridge_->clear();
    EXPECT_EQ(GoogleAnalytics::getAndroidVersionStr(), "Android 6.0");
    EXPECT_EQ(bridge_->lines(), std::vector<std::string>{"callStaticInt org/stage/lib/StageHelper getSDKVersion"});
}

TEST_F(GoogleAnalyticsTest, TheUserAgentNamesTheVersionAndTheLanguageInUpperCase)
{
    // The agent turns "pt_br" into "PT-BR", changing the underscore to a hyphen as well as the
    // case. Tracking needn't be set up first.
    EXPECT_EQ(GoogleAnalytics::instance().getUserAgent(),
              "Mozilla/5.0 (Linux; U; Android 4.4; PT-BR; 1) AppleWebkit/534.30 (KHTML, like Gecko) Version/4.0 "
              "Mobile Safari/534.30");
}
