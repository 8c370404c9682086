// The collect decision of a dug-out tile.
#include "world/rules/TileCollect.h"

#include "world/catalog/OreTable.h"
#include "world/rules/TileClasses.h"
#include "world/rules/TileIds.h"

#include <cstddef>

namespace delvix {

namespace {

// Sorts a dug tile by the ore table, then updates the discovery flags and the backpack in place
// and reports what changed. The gem check reads the flags before the dug piece raises its own, so
// that order must stay. An id outside the flags counts as undiscovered.
bool discovered(std::span<const std::int32_t> flags, int gid)
{
    return gid >= 0 && static_cast<std::size_t>(gid) < flags.size() && flags[static_cast<std::size_t>(gid)] != 0;
}

} // namespace

CollectOutcome collectTile(int gid, std::span<std::int32_t> oreDiscovered, std::vector<std::int32_t>& backpack,
                           int capacity)
{
    CollectOutcome out;
    const OreRecord& ore = findOre(gid);
    if (ore.gid == kOreClosingGid) {
        return out;
    }
    if (gid == tile::kMapPiece) {
        out.kind = CollectKind::MapPiece;
        return out;
    }
    out.kind = CollectKind::Ore;

    if (isGemQuarter(gid)) {
        bool anyQuarterFound = false;
        for (int q = tile::kGemTopLeft; q <= tile::kGemBottomRight; ++q) {
            anyQuarterFound = anyQuarterFound || discovered(oreDiscovered, q);
        }
        // Once this piece's own flag is raised below, it would count as a found quarter and this
        // could never be true.
        out.finalGemFound = !anyQuarterFound;
    }

    const bool inFlags = static_cast<std::size_t>(gid) < oreDiscovered.size();
    if (inFlags && oreDiscovered[static_cast<std::size_t>(gid)] == 0) {
        out.firstDiscovery = true;
        out.announceWorth = ore.value > 0;
        out.worth = ore.value;
        oreDiscovered[static_cast<std::size_t>(gid)] = 1;
    }

    // With capacity 10, the tenth piece is stored and reports a full backpack; an eleventh is
    // lost, though its discovery flag stays raised.
    if (static_cast<int>(backpack.size()) < capacity) {
        backpack.push_back(gid);
        out.stored = true;
        out.backpackFull = static_cast<int>(backpack.size()) >= capacity;
    } else {
        out.backpackFull = true;
    }
    return out;
}

} // namespace delvix
