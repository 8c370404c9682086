// The tile ids (GIDs) of the mine's layers, by what they mean to the game rules.
#pragma once

namespace delvix::tile {

/// Read from outside the mine, or from a layer that is not there.
inline constexpr int kNone = -1;

// Layer "game".
inline constexpr int kEmpty = 0;  ///< dug out, open above and below
inline constexpr int kRock = 1;   ///< loose rock; falls when undermined
inline constexpr int kEarthFirst = 2;
inline constexpr int kEarthLast = 4;
inline constexpr int kHoldingMapTile = 8;  ///< passable, holds the miner; no digging from it
inline constexpr int kLadder = 9;
inline constexpr int kTunnelOpenAbove = 11;   ///< open above, solid below
inline constexpr int kTunnelOpenBelow = 12;   ///< solid above, open below
inline constexpr int kTunnelClosed = 13;      ///< solid above and below
inline constexpr int kWalkway = 14;
inline constexpr int kSignFirst = 15;
inline constexpr int kSignLast = 19;
inline constexpr int kSignPlaced = 19;  ///< the direction a new sign shows
inline constexpr int kSupport = 20;
inline constexpr int kTeleport = 23;
inline constexpr int kNoDownFirst = 24;  ///< map tiles the miner cannot move down in: 24, 28, 32
inline constexpr int kNoDownSecond = 28;
inline constexpr int kNoDownThird = 32;
inline constexpr int kOpenMapTile = 39;  ///< passable map tile; also the "background" underground marker
inline constexpr int kUnderground = 39;  ///< "background": digging, fog and light act only here
inline constexpr int kMapPiece = 41;

// Ores.
inline constexpr int kAzurite = 42;
inline constexpr int kTopaz = 43;
inline constexpr int kEmerald = 44;
inline constexpr int kJade = 45;
inline constexpr int kRuby = 46;
inline constexpr int kAmethyst = 47;
inline constexpr int kOpal = 48;
inline constexpr int kSmallOpal = 49;
inline constexpr int kCoal = 50;
inline constexpr int kGold = 54;
inline constexpr int kIron = 55;
inline constexpr int kPlatinum = 56;
inline constexpr int kSilver = 57;
inline constexpr int kUranium = 58;

// Artifacts and the four quarters of the final gem (top-left, top-right, bottom-left, bottom-right).
inline constexpr int kArtifactFirst = 51;
inline constexpr int kArtifactLast = 53;
inline constexpr int kGemTopLeft = 61;
inline constexpr int kGemTopRight = 62;
inline constexpr int kGemBottomLeft = 63;
inline constexpr int kGemBottomRight = 64;

// Layer "front".
inline constexpr int kNoCrack = 0;
inline constexpr int kCrackQuarter = 5;  ///< a quarter of the dig time done
inline constexpr int kCrackHalf = 6;
inline constexpr int kCrackThreeQuarters = 7;

// Layer "fog".
inline constexpr int kRevealed = 0;

/// Ids above this do not fit the signed bytes of a save slot; no tile class holds them.
inline constexpr int kMaxId = 127;

} // namespace delvix::tile
