// Prices, placements and the stock message of the miner's items.
#include "world/rules/ItemRules.h"

#include "l10n/LanguageUtil.h"

namespace delvix {

namespace {

// Prices items, decides where a use lands and words the stock message. A price lookup goes from
// the catalog record through the item's current level to its price list, and an unknown item comes
// out as 0. A placement is judged on the grid's Game layer alone and nothing is written there. The
// message takes one of two replacement paths, chosen by a marker in the translated text.
constexpr std::string_view kReverseMarker = "{REVERSE}";

int levelOf(int index, const ItemLevels& levels)
{
    switch (index) {
    case item::kLamp: return levels.lamp;
    case item::kMiningCart: return levels.cart;
    case item::kPickaxe: return levels.pickaxe;
    case item::kRobotUpgrade: return levels.robot;
    case item::kHouseUpgrade: return levels.house;
    default: return 0;
    }
}

bool takesArgument(char conversion)
{
    return conversion == 's' || conversion == 'd' || conversion == 'i' || conversion == 'u';
}

// printf-style with the name and then the count, but safe for any text a catalog may hold:
// conversions take the arguments in order whatever their letter, "%%" is a percent sign, and
// conversions beyond the two arguments are kept as written.
std::string formatNameThenCount(std::string_view format, std::string_view name, int count)
{
    const std::string countText = std::to_string(count);
    // The second view points into `countText`, so that string has to live until the loop ends.
    const std::string_view args[] = {name, countText};
    std::size_t next = 0;
    std::string out;
    out.reserve(format.size() + name.size() + countText.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A lone '%' at the very end has no conversion letter after it and is copied as text.
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        const char conversion = format[i + 1];
        if (conversion == '%') {
            out += '%';
            ++i;
        } else if (takesArgument(conversion) && next < std::size(args)) {
            // Position decides, not the letter: "%d x %s" with name Ladder and count 3 gives
            // "Ladder x 3".
            out += args[next++];
            ++i;
        } else {
            // Emits just the '%'; the character after it goes through the next round as ordinary
            // text, so "%5d" stays whole and uses up no argument.
            out += '%';
        }
    }
    return out;
}

} // namespace

int priceForNewItem(int index, const ItemLevels& levels)
{
    const ItemRecord* record = ItemCatalog::findById(index);
    if (record == nullptr)
        return 0;
    if (!isLevelItem(index))
        return record->prices[0];
    return priceAtLevel(record->prices, levelOf(index, levels));
}

ItemPlacement placementFor(const ItemUseRule& rule, const MineGrid& grid, TileCoord miner, bool facingLeft)
{
    switch (rule.target) {
    case UseTarget::Miner:
        return {true, miner};
    case UseTarget::Here:
        return {isBuildableGround(grid.getGID(miner.x, miner.y, MineLayer::Game)), miner};
    case UseTarget::Beside: {
        const TileCoord beside{facingLeft ? miner.x - 1 : miner.x + 1, miner.y};
        // getGID gives tile::kNone outside the grid; testing the bounds first refuses such a tile
        // whatever that id is.
        const bool inside = grid.contains(beside.x, beside.y);
        return {inside && isBuildableGround(grid.getGID(beside.x, beside.y, MineLayer::Game)), beside};
    }
    }
    return {};
}

std::string stockMessage(std::string_view translatedFormat, std::string_view name, int count)
{
    std::string format(translatedFormat);
    if (format.find(kReverseMarker) != std::string::npos) {
        // Each pass shortens the string by one marker, so the loop ends, and restarting from the
        // front also catches a marker formed by joining the text around an erased one.
        for (std::size_t at = format.find(kReverseMarker); at != std::string::npos; at = format.find(kReverseMarker))
            format.erase(at, kReverseMarker.size());
        return formatNameThenCount(format, name, count);
    }
    // The count goes in before the name, so a "%d" inside the name is not taken for the count's
    // place.
    return LanguageUtil::hbReplaceString(LanguageUtil::hbReplaceInt(format, count), name);
}

} // namespace delvix
