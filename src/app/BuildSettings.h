// What the game calls settings of the build: its name and version, the analytics service and
// its tracking ids.
#pragma once

#include <array>
#include <string_view>

namespace delvix::build {

inline constexpr std::string_view kVersion = "1.5.40";
inline constexpr std::string_view kAppName = "Delvix";

/// The analytics service's root address; hits go to its "/collect". The desktop build keeps
/// it empty so that players get no telemetry unless they ask for it on the command line.
#if defined(__ANDROID__)
inline constexpr std::string_view kAnalyticsUrl = "https://www.google-analytics.com";
#else
inline constexpr std::string_view kAnalyticsUrl = "";
#endif

/// The analytics property of one platform id (as ScoreUtil::getCurrentOs reports it).
struct TrackingIdEntry {
    int platformId;
    std::string_view trackingId;
};

/// The first row is also the property of any platform id not listed.
inline constexpr std::array<TrackingIdEntry, 4> kTrackingIds{{
    {1, "UA-00000000-1"},
    {3, "UA-00000000-2"},
    {17, "UA-00000000-3"},
    {7, "UA-00000000-4"},
}};

} // namespace delvix::build
