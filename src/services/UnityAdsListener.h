// The receiver of the ads bridge's notifications.
#pragma once

#include <string>

namespace delvix {

/// Told what the host's ads bridge reports. Main thread only.
class UnityAdsListener {
public:
    UnityAdsListener() = default;
    UnityAdsListener(const UnityAdsListener&) = delete;
    UnityAdsListener& operator=(const UnityAdsListener&) = delete;
    virtual ~UnityAdsListener() = default;

    virtual void onUnityAdsReady(const std::string& placementId) = 0;
    virtual void onUnityAdsStart(const std::string& placementId) = 0;
    virtual void onUnityAdsFinish(const std::string& placementId, int result) = 0;
    virtual void onUnityAdsError(int error, const std::string& message) = 0;
};

} // namespace delvix
