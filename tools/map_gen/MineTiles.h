// The tile ids the generated maps use, by role (the game's tile vocabulary).
#pragma once

namespace tools::tile {

inline constexpr int kEmpty = 0;
inline constexpr int kEarthA = 2;
inline constexpr int kEarthB = 3;
inline constexpr int kEarthC = 4;
inline constexpr int kSurfaceWalk = 8;     ///< the holding walk path of the surface row
inline constexpr int kLadder = 9;          ///< ladder of the shaft under the mine entrance
inline constexpr int kBorder = 10;         ///< undiggable wall at the map's side columns
inline constexpr int kBedrock = 21;        ///< undiggable floor at the bottom of the mine
inline constexpr int kMinePortal = 22;     ///< timber frame of the mine entrance (layer "front")
inline constexpr int kGrass = 24;          ///< grass-topped ground of the surface crust
inline constexpr int kGrassFlowers = 28;   ///< the same with flowers
inline constexpr int kTownPath = 32;       ///< trodden path under the town
inline constexpr int kUnderground = 39;    ///< passable map tile; background marker of the diggable mine
inline constexpr int kFog = 40;            ///< darkness over unexplored tiles (layer "fog")

} // namespace tools::tile
