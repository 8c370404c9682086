// Calls into the platform's Java support class.
#include "services/PlatformSupport.h"

#include "stage/host/HostBridge.h"

namespace delvix {

int PlatformSupport::getSDKVersion()
{
    return stage::HostBridge::current().callStaticInt(kJavaClass, kSdkVersionMethod);
}

} // namespace delvix
