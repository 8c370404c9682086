// TMX text: one <layer> per grid, rows of CSV, the tileset embedded so the map stands alone.
#include "TmxWriter.h"

namespace tools {

namespace {

// Each call yields one attribute with its leading space, so calls chain straight after the element
// name. The value goes in verbatim, so it must already be valid inside a double-quoted XML
// attribute.
std::string attr(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }
std::string attr(const char* name, int value) { return attr(name, std::to_string(value)); }

} // namespace

std::string tmxText(const std::vector<GridLayer>& layers, const TilesetImage& ts)
{
    // The first layer sets the map size; an empty list gives a 0 by 0 map.
    const int width = layers.empty() ? 0 : layers.front().width;
    const int height = layers.empty() ? 0 : layers.front().height;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<map" + attr("version", "1.10") + attr("tiledversion", "1.10.2") + attr("orientation", "orthogonal") +
           attr("renderorder", "right-down") + attr("width", width) + attr("height", height) +
           attr("tilewidth", ts.tileWidth) + attr("tileheight", ts.tileHeight) + attr("infinite", 0) +
           attr("nextlayerid", static_cast<int>(layers.size()) + 1) + attr("nextobjectid", 1) + ">\n";
    // With firstgid 1, gid g means tile g - 1 of the image, which leaves 0 free for cells with no
    // tile.
    out += " <tileset" + attr("firstgid", 1) + attr("name", ts.name) + attr("tilewidth", ts.tileWidth) +
           attr("tileheight", ts.tileHeight) + attr("spacing", ts.spacing) + attr("margin", ts.margin) +
           attr("tilecount", ts.tileCount) + attr("columns", ts.columns) + ">\n";
    out += "  <image" + attr("source", ts.source) + attr("width", ts.imageWidth) + attr("height", ts.imageHeight) +
           "/>\n";
    out += " </tileset>\n";
    // Ids run from 1 in list order, so four layers take 1 to 4 and nextlayerid above is 5.
    int id = 1;
    for (const GridLayer& layer : layers) {
        out += " <layer" + attr("id", id++) + attr("name", layer.name) + attr("width", layer.width) +
               attr("height", layer.height) + ">\n";
        out += "  <data encoding=\"csv\">\n";
        for (int y = 0; y < layer.height; ++y) {
            for (int x = 0; x < layer.width; ++x) {
                out += std::to_string(layer.at(x, y));
                // Row ends need a comma too; only the layer's very last cell goes without. A 2 by
                // 2 layer reads "a,b,", then "c,d".
                if (x + 1 < layer.width || y + 1 < layer.height)
                    out += ',';
            }
            out += '\n';
        }
        out += "</data>\n";
        out += " </layer>\n";
    }
    out += "</map>\n";
    return out;
}

} // namespace tools
