// map_gen: writes the two mine maps (upper and lower) as TMX files that Tiled opens.
//
//   map_gen --upper OUT_A.tmx --lower OUT_B.tmx --tileset dx_tile.png --tileset-size WxH
//           --columns C --tile WxH --spacing S --margin M
#include "MineLayout.h"
#include "TmxWriter.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Binary mode keeps line ends as plain \n on every platform. The flush comes before the state is
// tested, so a failed open, a failed write and an error that shows only when the buffer is emptied
// all return false.
bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv)
{
    std::string upper;
    std::string lower;
    tools::TilesetImage ts;
    ts.name = "dx_tile";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        bool ok = true;
        if (key == "--upper") upper = value;
        else if (key == "--lower") lower = value;
        else if (key == "--tileset") ts.source = value;
        else if (key == "--tileset-size") ok = std::sscanf(value.c_str(), "%dx%d", &ts.imageWidth, &ts.imageHeight) == 2;
        else if (key == "--tile") ok = std::sscanf(value.c_str(), "%dx%d", &ts.tileWidth, &ts.tileHeight) == 2;
        else if (key == "--columns") ts.columns = std::atoi(value.c_str());
        else if (key == "--spacing") ts.spacing = std::atoi(value.c_str());
        else if (key == "--margin") ts.margin = std::atoi(value.c_str());
        else ok = false;
        // Reached by an unknown key as well as by a size that does not parse as two integers, such
        // as "32" without the "x32".
        if (!ok) {
            std::fprintf(stderr, "map_gen: bad option %s %s\n", key.c_str(), value.c_str());
            return 1;
        }
    }
    // Spacing and margin are not demanded here because they default to 0, which describes a
    // tightly packed image.
    if (upper.empty() || lower.empty() || ts.source.empty() || ts.columns <= 0 || ts.tileWidth <= 0 ||
        ts.tileHeight <= 0 || ts.imageHeight <= 0) {
        std::fprintf(stderr, "map_gen: --upper, --lower, --tileset, --tileset-size, --columns and --tile are required\n");
        return 1;
    }
    // n rows have only n - 1 gaps between them, so one extra spacing is added to make each row
    // cost tileHeight + spacing. With height 100, margin 1, spacing 1 and tile height 32 this is
    // (100 - 2 + 1) / 33 = 3 rows.
    const int rows = (ts.imageHeight - 2 * ts.margin + ts.spacing) / (ts.tileHeight + ts.spacing);
    ts.tileCount = rows * ts.columns;

    // Both maps use the default MineShape and the same tileset. If the lower map then fails to
    // write, the upper one stays on disk.
    if (!writeFile(upper, tools::tmxText(tools::buildMineLayers(tools::MapPart::Upper), ts))) {
        std::fprintf(stderr, "map_gen: cannot write %s\n", upper.c_str());
        return 1;
    }
    if (!writeFile(lower, tools::tmxText(tools::buildMineLayers(tools::MapPart::Lower), ts))) {
        std::fprintf(stderr, "map_gen: cannot write %s\n", lower.c_str());
        return 1;
    }
    return 0;
}
