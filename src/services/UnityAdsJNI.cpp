// Forwards the ads bridge's notifications to the installed listener.
#include "services/UnityAdsJNI.h"

#include "services/UnityAdsListener.h"

#include <string>

namespace delvix {
namespace {

// Passes each ads notification straight on to the one listener held in a function-local slot,
// which setListener fills and the handlers read afresh on every call.
UnityAdsListener*& listenerSlot()
{
    static UnityAdsListener* installed = nullptr;
    return installed;
}

// Constructing a std::string from a null pointer is undefined, so null is caught here.
std::string text(const char* s)
{
    return s != nullptr ? std::string(s) : std::string();
}

} // namespace

void UnityAdsJNI::onUnityAdsReady(const char* placementId)
{
    if (UnityAdsListener* l = listenerSlot())
        l->onUnityAdsReady(text(placementId));
}

void UnityAdsJNI::onUnityAdsStart(const char* placementId)
{
    if (UnityAdsListener* l = listenerSlot())
        l->onUnityAdsStart(text(placementId));
}

void UnityAdsJNI::onUnityAdsFinish(const char* placementId, int result)
{
    if (UnityAdsListener* l = listenerSlot())
        l->onUnityAdsFinish(text(placementId), result);
}

void UnityAdsJNI::onUnityAdsError(int error, const char* message)
{
    if (UnityAdsListener* l = listenerSlot())
        l->onUnityAdsError(error, text(message));
}

void UnityAdsJNI::setListener(UnityAdsListener* listener)
{
    // Only the pointer is stored: a second listener replaces the first, and neither is deleted
    // here.
    listenerSlot() = listener;
}

UnityAdsListener* UnityAdsJNI::listener()
{
    return listenerSlot();
}

} // namespace delvix
