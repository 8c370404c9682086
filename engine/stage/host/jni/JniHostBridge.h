// The host bridge over JNI: the Android host, and a JVM in-process for tests.
#pragma once

#include "stage/host/HostBridge.h"

#include <jni.h>

#include <string>

namespace stage {

/// Calls static methods of the host's Java side through a JavaVM. The calling thread is
/// attached on first use when it is not yet (and detached when it ends). Java exceptions
/// are cleared and logged; every local reference made is deleted before returning.
///
/// openUrl, endApplication and deviceLanguage call these static methods of the support
/// class given to the constructor:
///   static void openURL(String url);  static void endApplication();
///   static String getCurrentLanguage();   (a code such as "en" or "zh")
class JniHostBridge final : public HostBridge {
public:
    /// `vm` must outlive the bridge. `supportClass` in either '/' or '.' form.
    JniHostBridge(JavaVM* vm, std::string supportClass);

    bool openUrl(const std::string& url) override;
    void endApplication() override;
    [[nodiscard]] std::string deviceLanguage() const override;
    bool callStaticVoid(const std::string& className, const std::string& method, const std::string& arg) override;
    int callStaticInt(const std::string& className, const std::string& method) override;

    /// The JNI environment of the calling thread, attaching it if needed; null on failure.
    [[nodiscard]] JNIEnv* environment() const;

private:
    /// Calls a static method taking no arguments and returning void.
    bool callStaticNoArgs(const std::string& className, const std::string& method);

    JavaVM* vm_;
    std::string supportClass_;
};

} // namespace stage
