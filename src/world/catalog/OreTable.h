// The ore table: what each collectable tile is called, what a piece is worth and its picture.
#pragma once

#include "world/catalog/Translate.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace delvix {

/// One row: the "game" tile id, its untranslated name, the money a piece sells for (also the
/// worth shown on its first discovery) and its frame in the tile atlas "tile/dx_tile.plist".
struct OreRecord {
    int gid;
    std::string_view nameKey;
    int value;
    std::string_view picture;
};

inline constexpr std::size_t kOreRowCount = 23;
inline constexpr std::size_t kOreClosingRow = 22;  ///< what a lookup of an unknown gid yields
inline constexpr int kOreClosingGid = -1;

inline constexpr std::array<OreRecord, kOreRowCount> kOreRecords{{
    {41, "Map", 0, "41_block_map.png"},
    {50, "Coal", 2, "50_coal.png"},
    {55, "Iron", 3, "55_iron.png"},
    {57, "Silver", 8, "57_silver.png"},
    {54, "Gold", 10, "54_gold.png"},
    {49, "Small opal", 10, "49_block_white_small.png"},
    {48, "Opal", 12, "48_block_white.png"},
    {42, "Azurite", 10, "42_block_blue.png"},
    {43, "Topaz", 14, "43_block_blue_small.png"},
    {44, "Emerald", 20, "44_block_green.png"},
    {45, "Jade", 30, "45_block_green_small.png"},
    {46, "Ruby", 40, "46_block_red.png"},
    {47, "Amethyst", 50, "47_block_red_small.png"},
    {58, "Uranium", 100, "58_uranium.png"},
    {56, "Platinum", 500, "56_platinum.png"},
    {51, "Artifact", 300, "51_fossil001.png"},
    {52, "Artifact", 300, "52_fossil002.png"},
    {53, "Artifact", 300, "53_fossil003.png"},
    {61, "Gem", 1000, "61_final_gem.png"},
    {62, "Gem", 1000, "62_final_gem.png"},
    {63, "Gem", 1000, "63_final_gem.png"},
    {64, "Gem", 1000, "64_final_gem.png"},
    {kOreClosingGid, "", 0, ""},
}};

/// The row index of `gid`: the first of the collectable rows with that gid, else the closing row.
constexpr std::size_t oreRowOf(int gid)
{
    for (std::size_t row = 0; row < kOreClosingRow; ++row) {
        if (kOreRecords[row].gid == gid) {
            return row;
        }
    }
    return kOreClosingRow;
}

/// The row of `gid`, or the closing row (gid -1, value 0, empty texts).
constexpr const OreRecord& findOre(int gid) { return kOreRecords[oreRowOf(gid)]; }

/// The ore table with the translated names beside the constant rows.
class OreTable {
public:
    /// Translated names start as the keys.
    OreTable();

    /// The table the game and its menus share.
    static OreTable& instance();

    /// The constant row of `gid` (the closing row when absent).
    [[nodiscard]] const OreRecord& find(int gid) const { return findOre(gid); }
    /// The translated name of `gid`'s row (empty for the closing row).
    [[nodiscard]] const std::string& name(int gid) const { return names_[oreRowOf(gid)]; }
    /// The translated name of row `row` (0..22); empty for any other row.
    [[nodiscard]] const std::string& nameOfRow(std::size_t row) const;

    /// Re-fills every translated name from its key.
    void refresh(const Translate& translate);

private:
    std::array<std::string, kOreRowCount> names_;
};

} // namespace delvix
