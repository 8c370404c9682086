// The application's ads bridge class `UnityAdsJNI`: its native entry points, forwarded to a
// listener when one is installed.
#pragma once

namespace delvix {

class UnityAdsListener;

/// What the exported entry points of UnityAdsJNI do. Null strings arrive as "". Without a
/// listener (the game installs none) nothing happens. Main thread only.
class UnityAdsJNI {
public:
    static constexpr const char* kJavaClass = "UnityAdsJNI";

    static void onUnityAdsReady(const char* placementId);
    static void onUnityAdsStart(const char* placementId);
    static void onUnityAdsFinish(const char* placementId, int result);
    static void onUnityAdsError(int error, const char* message);

    /// Installs `listener` (borrowed; it must outlive its installation); null removes it.
    static void setListener(UnityAdsListener* listener);
    [[nodiscard]] static UnityAdsListener* listener();
};

} // namespace delvix
