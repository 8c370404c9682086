// A host bridge for tests: records every request and answers with values the test sets.
#pragma once

#include "stage/host/HostBridge.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace stage {

/// One request received by a RecordingHostBridge; unused fields stay empty.
struct HostCall {
    enum class Kind { OpenUrl, EndApplication, CallStaticVoid, CallStaticInt };

    Kind kind = Kind::EndApplication;
    std::string className; // as given
    std::string method;
    std::string arg; // the address for OpenUrl, the string for CallStaticVoid

    bool operator==(const HostCall&) const = default;
    /// A plain line such as "openUrl https://x" or "callStaticVoid a/B m {json}".
    [[nodiscard]] std::string text() const;
};

/// Records requests in order. openUrl and callStaticVoid succeed; callStaticInt answers
/// what setIntResult gave for that class and method, else 0. deviceLanguage() is not recorded.
class RecordingHostBridge final : public HostBridge {
public:
    bool openUrl(const std::string& url) override;
    void endApplication() override;
    [[nodiscard]] std::string deviceLanguage() const override { return language_; }
    bool callStaticVoid(const std::string& className, const std::string& method, const std::string& arg) override;
    int callStaticInt(const std::string& className, const std::string& method) override;

    void setLanguage(std::string code) { language_ = std::move(code); }
    void setIntResult(const std::string& className, const std::string& method, int value);

    [[nodiscard]] const std::vector<HostCall>& calls() const { return calls_; }
    [[nodiscard]] std::vector<std::string> lines() const;
    [[nodiscard]] bool endRequested() const { return endRequested_; }
    void clear() { calls_.clear(); }

private:
    std::vector<HostCall> calls_;
    std::map<std::pair<std::string, std::string>, int> intResults_;
    std::string language_ = "en";
    bool endRequested_ = false;
};

} // namespace stage
