// The fixed shape of the mine. Earth variants and the jagged bedrock come from a hash of the
// cell, so the maps are the same on every build.
#include "MineLayout.h"

#include "MineTiles.h"

#include <cstdint>

namespace tools {

namespace {

std::uint32_t cellHash(int x, int y, std::uint32_t salt)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^ salt;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

int earthAt(int x, int y)
{
    const std::uint32_t r = cellHash(x, y, 0x5eedu) % 4;
    return r < 2 ? tile::kEarthA : (r == 2 ? tile::kEarthB : tile::kEarthC);
}

GridLayer blank(const std::string& name, const MineShape& shape)
{
    return {name, shape.width, shape.height,
            std::vector<int>(static_cast<std::size_t>(shape.width * shape.height), tile::kEmpty)};
}

// Fills earth with its underground marker, the side walls and the fog from row `firstRow` down to
// `lastRow`; the marker goes only under diggable earth.
void fillUnderground(GridLayer& bg, GridLayer& game, GridLayer& fog, int firstRow, int lastRow, int fogRow,
                     const MineShape& shape)
{
    for (int y = firstRow; y <= lastRow; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            const bool side = x == 0 || x == shape.width - 1;
            game.set(x, y, side ? tile::kBorder : earthAt(x, y));
            bg.set(x, y, side ? tile::kEmpty : tile::kUnderground);
            if (y >= fogRow)
                fog.set(x, y, tile::kFog);
        }
    }
}

void buildUpper(GridLayer& bg, GridLayer& game, GridLayer& front, GridLayer& fog, const MineShape& s)
{
    const int walk = s.surfaceRow;
    const int crust = s.surfaceRow + 1;

    // The surface: a walk path the miner cannot dig from, walled at both ends.
    for (int x = 0; x < s.width; ++x)
        game.set(x, walk, (x == 0 || x == s.width - 1) ? tile::kBorder : tile::kSurfaceWalk);
    game.set(s.entranceColumn, walk, tile::kUnderground);
    front.set(s.entranceColumn, walk, tile::kMinePortal);

    // The crust under it is grass and path that cannot be dug; the shaft below passes it.
    for (int x = 0; x < s.width; ++x) {
        int id = tile::kBorder;
        if (x > 0 && x < s.width - 1) {
            if (x >= s.townFirstColumn && x <= s.townLastColumn)
                id = tile::kTownPath;
            else
                id = cellHash(x, crust, 0xf10eu) % 3 == 0 ? tile::kGrassFlowers : tile::kGrass;
        }
        game.set(x, crust, id);
    }
    fillUnderground(bg, game, fog, crust + 1, s.height - 1, crust + 1, s);

    // The miner climbs only on ladders, and the player has none to place in a new game: a
    // shaft of them under the entrance is the way back up. Generation leaves ladders alone.
    for (int y = crust; y < crust + s.shaftRows && y < s.height; ++y) {
        game.set(s.entranceColumn, y, tile::kLadder);
        bg.set(s.entranceColumn, y, tile::kUnderground);
    }
}

void buildLower(GridLayer& bg, GridLayer& game, GridLayer& fog, const MineShape& s)
{
    const int firstBedrock = s.height - s.bedrockRows;
    fillUnderground(bg, game, fog, 0, firstBedrock - 1, 0, s);
    // Side walls run down to the bottom; bedrock fills the rows between them.
    for (int y = firstBedrock - 1; y < s.height; ++y) {
        for (int x = 1; x < s.width - 1; ++x) {
            // The row above the full bedrock is jagged: about a third of it is bedrock too.
            if (y == firstBedrock - 1 && cellHash(x, y, 0xbed0u) % 3 != 0)
                continue;
            game.set(x, y, tile::kBedrock);
            bg.set(x, y, tile::kEmpty);
        }
    }
    for (int y = firstBedrock; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            fog.set(x, y, tile::kFog);
            if (x == 0 || x == s.width - 1)
                game.set(x, y, tile::kBorder);
        }
}

} // namespace

std::vector<GridLayer> buildMineLayers(MapPart part, const MineShape& shape)
{
    GridLayer bg = blank("background", shape);
    GridLayer game = blank("game", shape);
    GridLayer front = blank("front", shape);
    GridLayer fog = blank("fog", shape);
    if (part == MapPart::Upper)
        buildUpper(bg, game, front, fog, shape);
    else
        buildLower(bg, game, fog, shape);
    return {std::move(bg), std::move(game), std::move(front), std::move(fog)};
}

} // namespace tools
