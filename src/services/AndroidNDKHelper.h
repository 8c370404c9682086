// The publisher's NDK bridge class on the host's Java side: messages out to it, and the
// native entry point it calls with messages in.
#pragma once

#include <functional>
#include <string>

namespace delvix {

/// The game's half of `com/Vantor/sdk/ndk/AndroidNDKHelper`. Main thread only.
class AndroidNDKHelper {
public:
    using MessageHandler = std::function<void(const std::string& json)>;

    static constexpr const char* kJavaClass = "com/Vantor/sdk/ndk/AndroidNDKHelper";
    static constexpr const char* kReceiveMethod = "ReceiveCppMessage";

    /// Hands one outgoing JSON message to the Java side's ReceiveCppMessage(String). False
    /// when the method cannot be reached; the message is then dropped.
    static bool ReceiveCppMessage(const std::string& json);

    /// What the exported entry point CPPNativeCallHandler does with an incoming message:
    /// null is ignored, otherwise the UTF-8 text goes to the installed handler (if any).
    static void CPPNativeCallHandler(const char* json);

    /// Installs the receiver of incoming messages; an empty one drops them.
    static void setMessageHandler(MessageHandler handler);
};

} // namespace delvix
