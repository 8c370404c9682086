// Usage hits to a web analytics service speaking the Measurement Protocol, version 1: one
// HTTP GET per screen view or event, whose answer is only logged.
#pragma once

#include "stage/net/HttpClient.h"

#include <memory>
#include <string>
#include <string_view>

namespace delvix {

/// The analytics reporter of the run. Hits go to the address of the run's options
/// (--analytics-url) or else the build's, with "/collect" appended; with neither, nothing is
/// sent. Main thread only; answers are logged at a later drain of the main queue.
class GoogleAnalytics {
public:
    /// The reporter, created on first use with the device language of the host bridge.
    static GoogleAnalytics& instance();
    /// Drops the reporter (and requests in flight), so that the next instance() starts
    /// afresh; for tests.
    static void resetInstance();

    GoogleAnalytics(const GoogleAnalytics&) = delete;
    GoogleAnalytics& operator=(const GoogleAnalytics&) = delete;
    ~GoogleAnalytics();

    /// Sends a hit of `hitType` ("appview") for `screenName`.
    void postHit(const std::string& hitType, const std::string& screenName);
    /// Sends an event hit; an empty label or value is left out.
    void postEvent(const std::string& category, const std::string& action, const std::string& label,
                   const std::string& value);

    /// The query of postHit / postEvent, without the leading "?".
    [[nodiscard]] std::string hitQuery(const std::string& hitType, const std::string& screenName) const;
    [[nodiscard]] std::string eventQuery(const std::string& category, const std::string& action,
                                         const std::string& label, const std::string& value) const;
    /// Where hits go, or "" when no address is set.
    [[nodiscard]] static std::string collectUrl();

    /// Percent-encoding: ASCII letters and digits pass, every other byte becomes "%XX"
    /// (upper-case hexadecimal).
    [[nodiscard]] static std::string UriEncode(std::string_view text);
    /// The browser-like user agent the hits carry.
    [[nodiscard]] std::string getUserAgent() const;
    /// "Android " and the version of the host's API level.
    [[nodiscard]] static std::string getAndroidVersionStr();
    /// The Android version of an API level; "6.0" for a level not known.
    [[nodiscard]] static std::string_view androidVersionOf(int apiLevel);
    /// The build's tracking id for a platform id; the first one for an id not listed.
    [[nodiscard]] static std::string_view trackingIdFor(int platformId);

    /// What the main menu fills in: the tracking id of `platformId`, the application's name
    /// and version, and the screen size in points.
    void setUpTracking(int platformId, int screenWidth, int screenHeight);

    void setTrackingId(std::string id) { trackingId_ = std::move(id); }
    /// Appended as it is, so it must already be encoded.
    void setAppName(std::string name) { appName_ = std::move(name); }
    void setAppVersion(std::string version) { appVersion_ = std::move(version); }
    void setScreenResolution(int width, int height);
    void setEnabled(bool enabled) { enabled_ = enabled; }

    [[nodiscard]] const std::string& trackingId() const { return trackingId_; }
    [[nodiscard]] const std::string& clientId() const { return clientId_; }
    [[nodiscard]] const std::string& appName() const { return appName_; }
    [[nodiscard]] const std::string& appVersion() const { return appVersion_; }
    [[nodiscard]] const std::string& dataSource() const { return dataSource_; }
    [[nodiscard]] const std::string& language() const { return language_; }
    [[nodiscard]] const std::string& screenResolution() const { return screenResolution_; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }

private:
    GoogleAnalytics();

    /// The fields every hit starts with, up to the client id.
    [[nodiscard]] std::string queryHead() const;
    /// The fields every hit ends with.
    void appendQueryTail(std::string& query) const;
    /// False when nothing was handed to the HTTP client.
    bool send(std::string query, std::string tag);

    std::string trackingId_;
    std::string clientId_ = "1";
    std::string appName_;
    std::string appVersion_;
    std::string dataSource_ = "app";
    std::string language_;
    std::string screenResolution_;
    bool enabled_ = true;
    stage::HttpClient client_;
};

} // namespace delvix
