// Level generation over the layer "game".
#include "world/rules/LevelGenerator.h"

#include "world/rules/TileClasses.h"

#include <cstdlib>

namespace delvix {

namespace {

// Fills a mine's earth with deposits in one row-by-row scan, then stamps the final gem over
// whatever lies at its corner. Both steps draw from the shared lrand48 sequence, so the number and
// order of draws are part of the result: adding, dropping or swapping one changes every later tile
// for the same seed. The gem must come last, or the scan could treat its surroundings differently
// and shift the draws.
constexpr MineLayer kGame = MineLayer::Game;

// Drawn once; artifacts and map pieces follow at these distances (in scanned cells).
long firstArtifactCountdown(long draw) { return draw % 200 + 120; }
long firstMapCountdown(long draw) { return draw % 100 + 100; }
// Gaps after the first are 120..279 cells for artifacts and 100..259 for map pieces.
long nextArtifactCountdown(long draw) { return draw % 160 + 120; }
long nextMapCountdown(long draw) { return draw % 160 + 100; }

// The roll of 0..39 an earth tile gets: 0..9 ore, 36..39 rock, the rest stays earth.
int candidateFor(long roll, int band, int earth)
{
    if (roll <= 9) {
        // In a mine 100 columns wide, row 25 is in band 2, where a roll of 6 gives ore 54.
        return kBandOres[static_cast<std::size_t>(band)][static_cast<std::size_t>(roll)];
    }
    return roll >= 36 ? tile::kRock : earth;
}

// One axis of the gem's corner: start + draw % span, with the span in single precision and
// the sum in double precision, both truncated.
struct GemAxis {
    double start;
    int span;
    int low;
    int high;

    // For 100 columns, start is 10 and span 60, so draws give columns 10..69.
    [[nodiscard]] int at(long draw) const { return static_cast<int>(start + static_cast<double>(draw % span)); }
    [[nodiscard]] bool fits(int v) const { return v >= low && v <= high; }
    // Whether any draw lands inside, so that drawing until one does ends.
    [[nodiscard]] bool reachable() const
    {
        if (span <= 0) {
            return false;
        }
        // Tries every remainder a draw can leave. With 10 columns the values are 1..6, of which
        // 4..6 fit, so the axis is reachable but some draws must be repeated.
        for (int d = 0; d < span; ++d) {
            if (fits(at(d))) {
                return true;
            }
        }
        return false;
    }
};

GemAxis gemAxis(int size, double startShare, float spanShare)
{
    return GemAxis{startShare * static_cast<double>(size), static_cast<int>(spanShare * static_cast<float>(size)),
                   4, size - 4};
}

} // namespace

void scatterDeposits(MineGrid& grid)
{
    const int w = grid.width();
    const int h = grid.height();
    // Both draws happen before the height test, so even a mine too low to scan uses up two
    // numbers.
    const long a = lrand48();
    const long b = lrand48();
    if (h <= 2) {
        return;
    }
    long artifactCountdown = firstArtifactCountdown(a);
    long mapCountdown = firstMapCountdown(b);

    for (int y = 1; y <= h - 2; ++y) {
        const int band = depthBand(y, w);
        for (int x = 1; x <= w - 2; ++x) {
            const int g = grid.getGID(x, y, kGame);
            if (!isEarth(g)) {
                // Cells that are not earth still count towards both distances, though they use no
                // draw.
                --artifactCountdown;
                --mapCountdown;
                continue;
            }
            // The roll is drawn for every earth tile, even when an artifact or map piece then
            // replaces its result.
            int c = candidateFor(lrand48() % 40, band, g);
            int placed = 0;
            // The countdown may run below zero in the upper rows; the artifact then stays due
            // until the first earth tile from kFirstArtifactRow on. It goes before a map piece due
            // at the same cell, which waits for a later earth tile.
            if (y >= kFirstArtifactRow && artifactCountdown <= 0) {
                const long nx = lrand48();
                const long ny = lrand48();
                placed = tile::kArtifactFirst + static_cast<int>(ny % 3);
                artifactCountdown = nextArtifactCountdown(nx);
                --mapCountdown;
            } else {
                if ((y == 3 || y == 4) && c == tile::kRock) {
                    // The tile becomes the first earth id, not the id `g` it had before.
                    c = tile::kEarthFirst;
                }
                if (mapCountdown > 0) {
                    --artifactCountdown;
                    --mapCountdown;
                    placed = c;
                } else {
                    const long nz = lrand48();
                    placed = tile::kMapPiece;
                    --artifactCountdown;
                    mapCountdown = nextMapCountdown(nz);
                }
            }
            grid.setGID(placed, x, y, kGame);
        }
    }
}

std::optional<TileCoord> buryFinalGem(MineGrid& grid)
{
    const GemAxis columns = gemAxis(grid.width(), 0.1, 0.6F);
    const GemAxis rows = gemAxis(grid.height(), 0.7, 0.2F);
    // Without this test the loop below would never end on an axis where no draw fits. The axes are
    // drawn independently, so checking each alone is enough.
    if (!columns.reachable() || !rows.reachable()) {
        return std::nullopt;
    }
    TileCoord corner;
    do {
        corner.x = columns.at(lrand48());
        corner.y = rows.at(lrand48());
    } while (!columns.fits(corner.x) || !rows.fits(corner.y));

    grid.setGID(tile::kGemTopLeft, corner.x, corner.y, kGame);
    grid.setGID(tile::kGemTopRight, corner.x + 1, corner.y, kGame);
    grid.setGID(tile::kGemBottomLeft, corner.x, corner.y + 1, kGame);
    grid.setGID(tile::kGemBottomRight, corner.x + 1, corner.y + 1, kGame);
    return corner;
}

void randomizeLevel(MineGrid& grid)
{
    scatterDeposits(grid);
    buryFinalGem(grid);
}

} // namespace delvix
