// The miner's lamp: how far its light reaches on screen and which fog it lifts, the map's
// 11 x 11 reveal, and when the darkness mask fades in or out.
#pragma once

#include "world/rules/MineGrid.h"

#include <array>
#include <cstddef>

namespace delvix {

/// One lamp level: the light mask's scale and the fog rectangle around the miner.
struct LampRecord {
    int lampLevel;
    float lightScale;
    int halfWidth;  ///< columns each side of the miner
    int rowFirst;   ///< relative to the miner's row
    int rowLast;
};

/// Level 1 also serves every level below 2, level 5 every level above.
inline constexpr std::array<LampRecord, 5> kLampTable{{
    {1, 1.7F, 3, -1, 1},
    {2, 2.5F, 4, -1, 2},
    {3, 3.5F, 4, -2, 2},
    {4, 4.5F, 5, -2, 3},
    {5, 6.0F, 5, -3, 3},
}};

constexpr const LampRecord& lampFor(int lampLevel)
{
    if (lampLevel < 2) {
        return kLampTable.front();
    }
    if (lampLevel > 5) {
        return kLampTable.back();
    }
    return kLampTable[static_cast<std::size_t>(lampLevel - 1)];
}

/// Half the side of the square a map reveals.
inline constexpr int kMapRevealRadius = 5;

/// Tiles from (x0, y0) to (x1, y1), both corners included.
struct TileRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = -1;
    int y1 = -1;
    [[nodiscard]] constexpr bool empty() const { return x1 < x0 || y1 < y0; }
    friend bool operator==(const TileRect&, const TileRect&) = default;
};

/// The fog the lamp at `lampLevel` lifts around the miner at (x, y), before clipping.
constexpr TileRect lampRevealRect(int x, int y, int lampLevel)
{
    const LampRecord& lamp = lampFor(lampLevel);
    return {x - lamp.halfWidth, y + lamp.rowFirst, x + lamp.halfWidth, y + lamp.rowLast};
}

/// The fog a map lifts around (x, y), before clipping.
constexpr TileRect mapRevealRect(int x, int y)
{
    return {x - kMapRevealRadius, y - kMapRevealRadius, x + kMapRevealRadius, y + kMapRevealRadius};
}

/// `rect` less the cells outside a width x height mine.
TileRect clipToMine(TileRect rect, int width, int height);

/// What revealMap did.
struct RevealOutcome {
    /// (x, y) is underground; otherwise nothing was lifted.
    bool underground = false;
    /// The fog cells cleared, after clipping.
    TileRect cleared;
};

/// Lifts the fog around (x, y) when its "background" id is the underground marker: by the lamp
/// at `lampLevel` when `byLamp`, else a map's 11 x 11 square. The caller announces a map.
RevealOutcome revealMap(MineGrid& grid, int x, int y, bool byLamp, int lampLevel);

/// The light mask's scale: the design scale's mean times the lamp's factor.
constexpr float torchScale(float sx, float sy, int lampLevel)
{
    return (sx + sy) / 2.0F * lampFor(lampLevel).lightScale;
}

enum class LightFade { None, In, Out };

/// Whether the darkness fades in (the miner is underground and it is off) or out (the miner
/// is not underground and it is fully on); in between a fade is already under way.
constexpr LightFade lightFadeFor(int backgroundAtMiner, int maskOpacity)
{
    const bool underground = backgroundAtMiner == tile::kUnderground;
    if (underground && maskOpacity == 0) {
        return LightFade::In;
    }
    if (!underground && maskOpacity == 255) {
        return LightFade::Out;
    }
    return LightFade::None;
}

/// Seconds of a darkness fade.
constexpr float lightFadeSeconds(bool instant) { return instant ? 0.0F : 0.5F; }

} // namespace delvix
