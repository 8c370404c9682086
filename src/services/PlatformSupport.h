// The platform's Java support class on the host: what the game asks of it.
#pragma once

namespace delvix {

/// Static methods of the host's support class. Main thread only.
class PlatformSupport {
public:
    static constexpr const char* kJavaClass = "org/stage/lib/StageHelper";
    static constexpr const char* kSdkVersionMethod = "getSDKVersion";

    /// The Android API level from getSDKVersion(); 0 when the host cannot say.
    static int getSDKVersion();
};

} // namespace delvix
