// Builds the Measurement Protocol queries and hands them to the HTTP client.
#include "services/GoogleAnalytics.h"

#include "app/BuildSettings.h"
#include "app/GameOptions.h"
#include "services/PlatformSupport.h"

#include "stage/base/Log.h"
#include "stage/host/HostBridge.h"
#include "stage/stage/Stage.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <utility>

namespace delvix {
namespace {

// Turns screen views and events into Measurement Protocol query strings and sends them as requests
// through the HTTP client. One lazily created reporter holds the shared fields, and setUpTracking
// has to run before the first hit so that the tracking id, application name, version and screen
// size are filled in. postHit and postEvent build a query from a common head, their own fields and
// a common tail, then pass it to send. send checks the enabled flag and the address and hands the
// request over, and the answer comes back later to logResponse, which only logs it.
struct AndroidVersionEntry {
    int apiLevel;
    std::string_view version;
};

// The size must match the number of rows: unfilled entries would have level 0 and an empty
// version, and level 0 would then match them instead of reaching the fallback.
constexpr std::array<AndroidVersionEntry, 24> kAndroidVersions{{
    {1, "1.0"},  {2, "1.1"},  {3, "1.5"},    {4, "1.6"},  {5, "2.0"},  {6, "2.0.1"}, {7, "2.1"},
    {8, "2.2"},  {9, "2.3"},  {10, "2.3.7"}, {11, "3.0"}, {12, "3.1"}, {13, "3.2"},  {14, "4.0"},
    {15, "4.0.4"}, {16, "4.1"}, {17, "4.2"}, {18, "4.3"}, {19, "4.4"}, {20, "4.4"},  {21, "5.0"},
    {22, "5.1"}, {23, "6.0"}, {24, "7.0"},
}};

constexpr std::string_view kUnknownAndroidVersion = "6.0";

// Returns the owning pointer by reference, so instance() can fill and resetInstance() can empty
// the same slot.
std::unique_ptr<GoogleAnalytics>& instanceSlot()
{
    // The stage is made first so that it outlives the reporter, whose HTTP client posts to
    // the stage's main queue until it is shut down.
    stage::Stage::instance();
    static std::unique_ptr<GoogleAnalytics> slot;
    return slot;
}

/// `text` with control bytes as spaces, so that an answer stays one line of the log.
std::string oneLine(std::string text)
{
    // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 text, would be
    // negative, pass the "< 0x20" test and be blanked.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return text;
}

// The completion callback send gives the client. It uses nothing but the response, so it needs no
// reporter state.
void logResponse(const stage::HttpResponse& response)
{
    if (response.answered())
        stage::logf("GoogleAnalytics response %s %ld %s", response.tag.c_str(), response.statusCode,
                    oneLine(response.body).c_str());
    else
        stage::logf("GoogleAnalytics %s response failed %ld %s", response.tag.c_str(), response.statusCode,
                    oneLine(response.error).c_str());
}

} // namespace

GoogleAnalytics& GoogleAnalytics::instance()
{
    std::unique_ptr<GoogleAnalytics>& slot = instanceSlot();
    if (!slot)
        slot.reset(new GoogleAnalytics());
    return *slot;
}

void GoogleAnalytics::resetInstance()
{
    instanceSlot().reset();
}

// The language is read once here, so a later change on the device shows up only after
// resetInstance().
GoogleAnalytics::GoogleAnalytics()
    : language_(stage::HostBridge::current().deviceLanguage()), client_(stage::Stage::instance().mainQueue())
{
}

GoogleAnalytics::~GoogleAnalytics() = default;

std::string GoogleAnalytics::UriEncode(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case: every byte becomes three characters.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Unsigned, so that the shift below yields an index from 0 to 15. The byte 0xC3 becomes
        // "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

// Level 19 gives "4.4"; level 0, which getSDKVersion() returns when the host cannot say, and
// levels above 24 get the fallback.
std::string_view GoogleAnalytics::androidVersionOf(int apiLevel)
{
    for (const AndroidVersionEntry& entry : kAndroidVersions)
        if (entry.apiLevel == apiLevel)
            return entry.version;
    return kUnknownAndroidVersion;
}

std::string GoogleAnalytics::getAndroidVersionStr()
{
    return "Android " + std::string(androidVersionOf(PlatformSupport::getSDKVersion()));
}

std::string GoogleAnalytics::getUserAgent() const
{
    // Works on a copy, as queryHead sends language_ unchanged: "en_US" becomes "EN-US" in the user
    // agent only.
    std::string lang = language_;
    for (char& c : lang) {
        if (c == '_')
            c = '-';
        else
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return "Mozilla/5.0 (Linux; U; " + getAndroidVersionStr() + "; " + lang + "; " + "1" +
           ") AppleWebkit/534.30 (KHTML, like Gecko) Version/4.0 Mobile Safari/534.30";
}

std::string_view GoogleAnalytics::trackingIdFor(int platformId)
{
    for (const build::TrackingIdEntry& entry : build::kTrackingIds)
        if (entry.platformId == platformId)
            return entry.trackingId;
    // The fallback needs at least one entry in the table.
    return build::kTrackingIds.front().trackingId;
}

void GoogleAnalytics::setUpTracking(int platformId, int screenWidth, int screenHeight)
{
    trackingId_ = std::string(trackingIdFor(platformId));
    // Encoded here because appendQueryTail adds the name as it stands; encoding it there too would
    // turn "%20" into "%2520".
    appName_ = UriEncode(build::kAppName);
    appVersion_ = std::string(build::kVersion);
    setScreenResolution(screenWidth, screenHeight);
}

void GoogleAnalytics::setScreenResolution(int width, int height)
{
    // Room for two 32-bit numbers with signs, the "x" and the final zero, 24 characters at most.
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%dx%d", width, height);
    screenResolution_ = text.data();
}

std::string GoogleAnalytics::queryHead() const
{
    return "v=1&ul=" + language_ + "&tid=" + trackingId_ + "&cid=" + clientId_;
}

void GoogleAnalytics::appendQueryTail(std::string& query) const
{
    query += "&an=" + appName_;
    query += "&av=" + appVersion_;
    query += "&sr=" + screenResolution_;
    // The user agent holds spaces, semicolons and slashes, so it is encoded as it is appended.
    query += "&ua=" + UriEncode(getUserAgent());
}

std::string GoogleAnalytics::hitQuery(const std::string& hitType, const std::string& screenName) const
{
    std::string query = queryHead();
    query += "&t=" + UriEncode(hitType);
    query += "&cd=" + UriEncode(screenName);
    appendQueryTail(query);
    return query;
}

// With category "shop", action "buy", no label and value "5", the middle part is
// "&t=event&ec=shop&ea=buy&ev=5".
std::string GoogleAnalytics::eventQuery(const std::string& category, const std::string& action,
                                        const std::string& label, const std::string& value) const
{
    std::string query = queryHead();
    query += "&t=event";
    query += "&ec=" + UriEncode(category);
    query += "&ea=" + UriEncode(action);
    if (!label.empty())
        query += "&el=" + UriEncode(label);
    if (!value.empty())
        query += "&ev=" + UriEncode(value);
    appendQueryTail(query);
    return query;
}

std::string GoogleAnalytics::collectUrl()
{
    std::string root = GameOptions::instance().analyticsUrl;
    if (root.empty())
        root = std::string(build::kAnalyticsUrl);
    if (root.empty())
        return {};
    // Trailing slashes are cut so that the joined path does not contain "//collect".
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    return root + "/collect";
}

bool GoogleAnalytics::send(std::string query, std::string tag)
{
    if (!enabled_)
        return false;
    const std::string url = collectUrl();
    if (url.empty())
        return false;
    stage::HttpRequest request;
    request.url = url + "?" + query;
    request.tag = std::move(tag);
    return client_.send(std::move(request), logResponse);
}

void GoogleAnalytics::postHit(const std::string& hitType, const std::string& screenName)
{
    // True means the client took the request, not that the service answered; the outcome is logged
    // separately by logResponse.
    if (send(hitQuery(hitType, screenName), "hit"))
        stage::log("GoogleAnalytics post hit");
}

void GoogleAnalytics::postEvent(const std::string& category, const std::string& action, const std::string& label,
                                const std::string& value)
{
    if (send(eventQuery(category, action, label, value), "event"))
        stage::log("GoogleAnalytics post event");
}

} // namespace delvix
