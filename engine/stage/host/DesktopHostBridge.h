// The host bridge of the desktop program: the system browser, the locale, and a handler
// standing in for the Java side.
#pragma once

#include "stage/host/HostBridge.h"

#include <functional>
#include <string>

namespace stage {

/// Opens http and https addresses with a program (xdg-open unless told otherwise) started
/// without a shell; reads the language from the locale variables; hands the static Java
/// calls to handlers the program installs (its simulated publisher SDK).
class DesktopHostBridge final : public HostBridge {
public:
    using StaticVoidHandler = std::function<void(const std::string& className, const std::string& method, const std::string& arg)>;
    using StaticIntHandler = std::function<int(const std::string& className, const std::string& method)>;

    DesktopHostBridge();

    /// Starts the opener with `url` as its only argument when isOpenableUrl(url); does not
    /// wait for it. False when the address is refused or the program cannot be started.
    bool openUrl(const std::string& url) override;
    /// Sets endRequested() and calls the end handler, if any.
    void endApplication() override;
    /// From LC_ALL, LC_MESSAGES or LANG, the first that is set: "zh_CN.UTF-8" gives "zh".
    [[nodiscard]] std::string deviceLanguage() const override;
    /// Handed to the static-void handler; false without one.
    bool callStaticVoid(const std::string& className, const std::string& method, const std::string& arg) override;
    /// The static-int handler's answer; 0 without one.
    int callStaticInt(const std::string& className, const std::string& method) override;

    void setStaticVoidHandler(StaticVoidHandler handler) { voidHandler_ = std::move(handler); }
    void setStaticIntHandler(StaticIntHandler handler) { intHandler_ = std::move(handler); }
    void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }
    /// The program that opens addresses, found on PATH when it has no slash.
    void setOpener(std::string program) { opener_ = std::move(program); }

    [[nodiscard]] bool endRequested() const { return endRequested_; }

    /// True for an http:// or https:// address with a host part and no spaces or control bytes.
    [[nodiscard]] static bool isOpenableUrl(const std::string& url);
    /// The language code of a locale name ("pt_BR.UTF-8@euro" gives "pt"); "" for "C",
    /// "POSIX" or anything that is not a locale name.
    [[nodiscard]] static std::string languageOfLocale(const std::string& locale);

private:
    StaticVoidHandler voidHandler_;
    StaticIntHandler intHandler_;
    std::function<void()> endHandler_;
    std::string opener_ = "xdg-open";
    bool endRequested_ = false;
};

} // namespace stage
