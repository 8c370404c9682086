// The descriptions the saloon shows for the next house upgrade, by house level.
#pragma once

#include "world/catalog/Translate.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace delvix {

inline constexpr std::size_t kHouseUpgradeTextCount = 7;

/// Row k describes what the upgrade bought at house level k+1 unlocks.
inline constexpr std::array<std::string_view, kHouseUpgradeTextCount> kHouseUpgradeTextKeys{
    "Unlock\nstatistics", "Unlock\nlist of ores", "Unlock\nautosave", "Unlock\nteleport",
    "Coming soon",        "Coming soon",          "Coming soon",
};

/// The house-upgrade texts with their translated copies.
class HouseUpgradeTexts {
public:
    /// Translated texts start as the keys.
    HouseUpgradeTexts();

    /// The table the game and its menus share.
    static HouseUpgradeTexts& instance();

    /// The translated text of row `row` (0..6); empty for any other row.
    [[nodiscard]] const std::string& text(std::size_t row) const;
    /// The untranslated key of row `row`; empty for any other row.
    [[nodiscard]] static std::string_view key(std::size_t row);
    /// The translated description for house level `level` (row level - 1); empty outside 1..7.
    [[nodiscard]] const std::string& forHouseLevel(int level) const;

    /// Re-fills every translated text from its key.
    void refresh(const Translate& translate);

private:
    std::array<std::string, kHouseUpgradeTextCount> texts_;
};

} // namespace delvix
