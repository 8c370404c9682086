// A HUD that records what the game asks of it, for play tests that check the HUD's side.
#pragma once

#include "world/GameHudView.h"

#include <string>
#include <vector>

namespace playtest {

/// `icon` is the entrance type it claims to show; `calls` lists every call as a line.
class HudRecorder : public delvix::GameHudView {
public:
    int entranceIconType() const override { return icon; }
    void showEntranceMenu(int type) override { calls.push_back("show " + std::to_string(type)); }
    void hideEntranceMenu() override { calls.push_back("hide"); }
    void hideHUD() override { calls.push_back("hideHUD"); }
    void showSaloon() override { calls.push_back("saloon"); }
    void showHouse() override { calls.push_back("house"); }
    void showBank() override { calls.push_back("bank"); }
    void showUseMenu() override { calls.push_back("use"); }
    void updateHealth(float percent) override { calls.push_back("health " + std::to_string(static_cast<int>(percent))); }
    void updateMoney(unsigned amount) override { calls.push_back("money " + std::to_string(amount)); }
    void updateBackpackCapacity(int freePlaces) override { calls.push_back("free " + std::to_string(freePlaces)); }

    int count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }
    bool saw(const std::string& call) const { return count(call) > 0; }
    /// The entrance-icon calls in order, repeats folded.
    std::vector<std::string> iconCalls() const
    {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if ((c == "hide" || c.rfind("show ", 0) == 0) && (out.empty() || out.back() != c))
                out.push_back(c);
        return out;
    }

    int icon = 0;
    std::vector<std::string> calls;
};

} // namespace playtest
