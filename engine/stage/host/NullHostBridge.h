// The host bridge of runs without a host: nothing opens, nothing answers.
#pragma once

#include "stage/host/HostBridge.h"

namespace stage {

/// Refuses every request; the language is "en".
class NullHostBridge final : public HostBridge {
public:
    bool openUrl(const std::string&) override { return false; }
    void endApplication() override {}
    [[nodiscard]] std::string deviceLanguage() const override { return "en"; }
    bool callStaticVoid(const std::string&, const std::string&, const std::string&) override { return false; }
    int callStaticInt(const std::string&, const std::string&) override { return 0; }
};

} // namespace stage
