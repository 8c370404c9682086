// The translated half of the house-upgrade text table.
#include "world/catalog/HouseUpgradeTexts.h"

namespace delvix {

namespace {
// Answers lookups by reference from strings that refresh fills row by row, so a later refresh
// changes the text behind a reference already handed out. Rows out of range share this one empty
// string, which outlives the call.
const std::string kNoText;
} // namespace

HouseUpgradeTexts::HouseUpgradeTexts()
{
    refresh(nullptr);
}

HouseUpgradeTexts& HouseUpgradeTexts::instance()
{
    static HouseUpgradeTexts texts;
    return texts;
}

const std::string& HouseUpgradeTexts::text(std::size_t row) const
{
    return row < texts_.size() ? texts_[row] : kNoText;
}

std::string_view HouseUpgradeTexts::key(std::size_t row)
{
    return row < kHouseUpgradeTextKeys.size() ? kHouseUpgradeTextKeys[row] : std::string_view{};
}

const std::string& HouseUpgradeTexts::forHouseLevel(int level) const
{
    // Level 1 reads row 0 and level 7 row 6; level 8 asks for row 7, which text() answers as
    // empty.
    return level >= 1 ? text(static_cast<std::size_t>(level - 1)) : kNoText;
}

void HouseUpgradeTexts::refresh(const Translate& translate)
{
    for (std::size_t row = 0; row < texts_.size(); ++row) {
        texts_[row] = translateKey(translate, kHouseUpgradeTextKeys[row]);
    }
}

} // namespace delvix
