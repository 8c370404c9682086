// What digging out one "game" tile yields: an earth count, a map reveal, or an ore for the
// backpack, with the first discovery of its kind and the final gem's victory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace delvix {

enum class CollectKind {
    Earth,     ///< not in the ore table: earth, rock and everything else; counts as earth dug
    MapPiece,  ///< reveals the 11 x 11 tiles around it
    Ore,       ///< an ore, artifact or gem quarter; counts as an ore dug
};

/// What the scene announces and counts after collectTile changed the backpack and the
/// discovery flags.
struct CollectOutcome {
    CollectKind kind = CollectKind::Earth;
    /// The first quarter of the final gem: the mission is complete.
    bool finalGemFound = false;
    /// The first piece of this kind: play "FOUND".
    bool firstDiscovery = false;
    /// The first piece of a kind worth something: announce it with its name and `worth`.
    bool announceWorth = false;
    int worth = 0;
    /// The piece went into the backpack.
    bool stored = false;
    /// Show "Backpack is full!": this piece filled the backpack or was lost to a full one.
    bool backpackFull = false;
};

/// Collects tile `gid`: for an ore, raises its flag in `oreDiscovered` (indexed by tile id)
/// and appends it to `backpack` while it holds fewer than `capacity` pieces. A gid outside
/// `oreDiscovered` discovers nothing.
CollectOutcome collectTile(int gid, std::span<std::int32_t> oreDiscovered, std::vector<std::int32_t>& backpack,
                           int capacity);

} // namespace delvix
