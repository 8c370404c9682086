// Messages between the game and the publisher's NDK bridge class.
#include "services/AndroidNDKHelper.h"

#include "stage/host/HostBridge.h"

#include <utility>

namespace delvix {
namespace {

AndroidNDKHelper::MessageHandler& handlerSlot()
{
    static AndroidNDKHelper::MessageHandler handler;
    return handler;
}

} // namespace

bool AndroidNDKHelper::ReceiveCppMessage(const std::string& json)
{
    return stage::HostBridge::current().callStaticVoid(kJavaClass, kReceiveMethod, json);
}

void AndroidNDKHelper::CPPNativeCallHandler(const char* json)
{
    if (json == nullptr)
        return;
    // A copy, so that a handler that replaces itself does not destroy the running function.
    const MessageHandler handler = handlerSlot();
    if (handler)
        handler(std::string(json));
}

void AndroidNDKHelper::setMessageHandler(MessageHandler handler)
{
    handlerSlot() = std::move(handler);
}

} // namespace delvix
