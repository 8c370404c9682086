// The item catalog: what the saloon sells and the use menu lists, with prices and pictures.
#pragma once

#include "world/catalog/Translate.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace delvix {

/// Item ids; each equals its row in the catalog.
namespace item {
inline constexpr int kLadder = 0;
inline constexpr int kSupport = 1;
inline constexpr int kMap = 2;
inline constexpr int kMedicPack = 3;
inline constexpr int kLift = 4;
inline constexpr int kSign = 5;
inline constexpr int kWalkway = 6;
inline constexpr int kTeleport = 7;
inline constexpr int kLamp = 8;
inline constexpr int kMiningCart = 9;
inline constexpr int kPickaxe = 10;
inline constexpr int kRemove = 11;
inline constexpr int kRobot = 12;
inline constexpr int kRobotUpgrade = 13;
inline constexpr int kHouseUpgrade = 14;
inline constexpr int kCount = 15;
} // namespace item

/// One row. For a stock item prices[0] is the price of one unit; for a level item prices[k] is
/// the price of going from level k+1 to k+2. A price of 0 is "not for sale".
struct ItemRecord {
    int id;
    std::array<int, 10> prices;
    std::uint8_t shop;  ///< 1 = sold at the saloon
    std::uint8_t use;   ///< 1 = listed in the use menu
    std::string_view nameKey;
    std::string_view picture;  ///< atlas frame name
    std::string_view descriptionKey;
};

inline constexpr std::array<ItemRecord, item::kCount> kItemRecords{{
    {0, {5}, 1, 1, "Ladder", "ladder.png", "Used for climbing up"},
    {1, {3}, 1, 1, "Support", "support003.png", "Support the roof"},
    {2, {30}, 1, 1, "Map", "map.png", "Shows a part\nof map"},
    {3, {10}, 1, 1, "Medic pack", "survival.png", "Boost up\nplayer's stamina"},
    {4, {0}, 0, 0, "Lift", "liftcage.png", "Navigation up\nand down"},
    {5, {5}, 1, 1, "Sign", "warning.png", "Used for navigation\nin tunnels"},
    {6, {15}, 1, 1, "Walkway", "walkway.png", "Walk over the hole"},
    {7, {3000}, 1, 1, "Teleport", "teleport.png", "Used to teleport\nback to top"},
    {8, {1000, 2000, 5000, 10000}, 1, 0, "Lamp", "lantern001.png", "Increase light\nintensity"},
    {9, {500, 700, 1000, 1200, 1500, 2000, 2500, 3000, 4000, 5000}, 1, 0, "Mining cart", "chart.png",
     "Increse mining\ncart capacity"},
    {10, {500, 800, 1000, 1200, 1500, 1800, 2000, 2500, 3000, 5000}, 1, 0, "Pickaxe", "pickaxe.png",
     "Upgrade pickaxe"},
    {11, {0}, 0, 0, "Remove", "handsaw.png", "Remove ladder,\nsupport or walkway"},
    {12, {50}, 1, 1, "Robot", "robot.png", "Automatic\nrobot miner"},
    {13, {500, 800, 1000, 1200, 1500, 1800, 2000, 2500, 3000, 5000}, 1, 0, "Robot upgrade", "robot.png",
     "Upgrade\nrobot miner"},
    {14, {2000, 3000, 4000, 10000}, 1, 0, "House upgrade", "deco_tent.png", "Unlock\nstatistics"},
}};

/// Items whose level lives in the game or the profile instead of a stock count.
constexpr bool isLevelItem(int id)
{
    return id == item::kLamp || id == item::kMiningCart || id == item::kPickaxe || id == item::kRobotUpgrade ||
           id == item::kHouseUpgrade;
}

/// The item catalog with the translated names and descriptions beside the constant rows.
class ItemCatalog {
public:
    /// Translated texts start as the keys.
    ItemCatalog();

    /// The catalog the game and its menus share.
    static ItemCatalog& instance();

    /// The row whose id is `id` (a scan on the id field), or nullptr.
    [[nodiscard]] static const ItemRecord* findById(int id);
    /// Translated name and description of item `id`; empty for an unknown id.
    [[nodiscard]] const std::string& name(int id) const;
    [[nodiscard]] const std::string& description(int id) const;

    /// Re-fills every translated name and description from its key.
    void refresh(const Translate& translate);

private:
    std::array<std::string, item::kCount> names_;
    std::array<std::string, item::kCount> descriptions_;
};

} // namespace delvix
