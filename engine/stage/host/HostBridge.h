// The host bridge: what the engine asks of the program around it (browser, exit, language,
// and static methods of the host's Java side), plus the bridge installed for the run.
#pragma once

#include <memory>
#include <string>

namespace stage {

/// The host's services. Main thread only.
class HostBridge {
public:
    HostBridge() = default;
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;
    virtual ~HostBridge() = default;

    /// Asks the host to show `url`. False when the host refused it or could not try.
    virtual bool openUrl(const std::string& url) = 0;
    /// Asks the host to end the application after the current frame.
    virtual void endApplication() = 0;
    /// The device's language as a lower-case code such as "en" or "zh"; "en" when unknown.
    [[nodiscard]] virtual std::string deviceLanguage() const = 0;
    /// Calls the static Java method `method(String)` returning void of `className`
    /// ("com/example/Thing" or "com.example.Thing"). False when there is no such method,
    /// no one to take the call, or it threw.
    virtual bool callStaticVoid(const std::string& className, const std::string& method, const std::string& arg) = 0;
    /// Calls the static Java method `method()` returning int; 0 when it cannot be called.
    virtual int callStaticInt(const std::string& className, const std::string& method) = 0;

    /// The bridge of the run; one that does nothing until another is installed.
    static HostBridge& current();
    /// Installs `bridge` (destroying the previous one); null installs the do-nothing bridge.
    static void setCurrent(std::unique_ptr<HostBridge> bridge);
};

} // namespace stage
