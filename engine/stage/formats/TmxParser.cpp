// TMX parsing over pugixml, with hand-written CSV decoding because it is the hot part of a load.
#include "stage/formats/TmxParser.h"

#include "stage/formats/AssetPath.h"
#include "stage/formats/Base64.h"
#include "stage/formats/Inflate.h"
#include "stage/formats/TextNumbers.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

namespace stage {

namespace {

// Far above any real map, low enough that a hostile header cannot demand gigabytes.
constexpr std::size_t kMaxCells = std::size_t{1} << 24;
// Keeps int arithmetic on sizes from overflowing: twice the largest margin in readTileset is 2^21.
constexpr int kMaxDimension = 1 << 20;

// Collects the first error; every helper returns false after recording it.
class Reader {
public:
    // Keeps a reference, so the file name must outlive the reader.
    explicit Reader(const std::string& fileName) : fileName_(fileName) {}

    bool fail(const std::string& cause)
    {
        // Once a cause is recorded, later calls leave it alone, so a caller further up cannot
        // replace the precise error with a vaguer one.
        if (error_.empty())
            error_ = fileName_ + ": " + cause;
        return false;
    }
    const std::string& error() const { return error_; }
    const std::string& fileName() const { return fileName_; }

    // An integer attribute in [minValue, maxValue]; `fallback` when absent and not required.
    bool intAttr(const pugi::xml_node& node, const char* attr, const std::string& where, bool required,
                 int fallback, int minValue, int maxValue, int& out)
    {
        // pugixml returns an empty handle for a missing attribute, which tests false here and
        // reads as "" elsewhere in this parser.
        const pugi::xml_attribute a = node.attribute(attr);
        if (!a) {
            if (required)
                return fail(where + " has no " + attr);
            out = fallback;
            return true;
        }
        // An attribute that is present but blank is an error, not a reason to use the fallback,
        // because parseInt refuses empty text.
        const auto v = textnum::parseInt(a.value());
        if (!v || *v < minValue || *v > maxValue)
            return fail(where + " has a bad " + attr + " \"" + a.value() + "\"");
        out = *v;
        return true;
    }

    // Appends the owner's properties in file order. An owner without a properties element gives an
    // empty loop and succeeds.
    bool properties(const pugi::xml_node& owner, const std::string& where, std::vector<TmxProperty>& out)
    {
        for (const pugi::xml_node p : owner.child("properties").children("property")) {
            if (!p.attribute("name"))
                return fail(where + " has a property without a name");
            TmxProperty prop;
            prop.name = p.attribute("name").value();
            prop.type = p.attribute("type") ? p.attribute("type").value() : "string";
            // Multi-line string properties keep their value as the element's text.
            prop.value = p.attribute("value") ? p.attribute("value").value() : p.child_value();
            out.push_back(std::move(prop));
        }
        return true;
    }

private:
    const std::string& fileName_;
    std::string error_;
};

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Decodes comma-separated GIDs straight into `out`; no allocation per value.
bool decodeCsv(std::string_view text, std::size_t expected, std::vector<std::uint32_t>& out, std::string& why)
{
    out.clear();
    // A value takes at least one digit and all but the last a comma, so n values need 2n - 1
    // characters. "1,2,3" has 5, and 5 / 2 + 1 = 3 slots suffice. Taking the smaller bound keeps a
    // large declared layer with little text from reserving much memory.
    out.reserve(std::min(expected, text.size() / 2 + 1));
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && isSpace(*p))
        ++p;
    // Blank text decodes to zero cells; readLayer then reports the mismatch with the layer's size.
    if (p == end)
        return true;
    for (;;) {
        while (p != end && isSpace(*p))
            ++p;
        // Also catches a missing value: in "1,2," the text ends after the last comma, so value 3
        // is reported.
        if (p == end || *p < '0' || *p > '9') {
            why = "CSV value " + std::to_string(out.size() + 1) + " is not a number";
            return false;
        }
        std::uint64_t v = 0;
        while (p != end && *p >= '0' && *p <= '9') {
            v = v * 10 + static_cast<std::uint64_t>(*p - '0');
            // Checked after each digit, so v is at most 0xFFFFFFFF before the next multiplication
            // and the 64-bit value cannot wrap however many digits follow.
            if (v > 0xFFFFFFFFu) {
                why = "CSV value " + std::to_string(out.size() + 1) + " is out of range";
                return false;
            }
            ++p;
        }
        // Drops the flip and rotation bits, so 0x80000005 is stored as 5.
        out.push_back(static_cast<std::uint32_t>(v) & ~kTmxFlipBits);
        while (p != end && isSpace(*p))
            ++p;
        if (p == end)
            return true;
        // Blanks may surround a value but not separate two of them: "1 2" stops here at the '2'.
        if (*p != ',') {
            why = "unexpected character after CSV value " + std::to_string(out.size());
            return false;
        }
        ++p;
    }
}

// Undoes the layers of packing from the outside in: base64 first, then zlib or gzip if named, then
// bytes into GIDs. For uncompressed data the number of cells is left for readLayer to check.
bool decodeBinary(const pugi::xml_node& data, std::size_t cells, std::vector<std::uint32_t>& out, std::string& why)
{
    std::vector<std::uint8_t> bytes;
    if (!decodeBase64(data.child_value(), bytes, why))
        return false;
    const std::string compression = data.attribute("compression").value();
    if (compression == "zlib" || compression == "gzip") {
        std::vector<std::uint8_t> raw;
        // A cell takes 4 bytes, so a 10x10 layer must inflate to exactly 400.
        if (!inflateExact(bytes, cells * 4, raw, why))
            return false;
        bytes.swap(raw);
    } else if (!compression.empty()) {
        why = "compression " + quoted(compression) + " is not supported";
        return false;
    }
    // Guards the division below, which would silently drop one to three trailing bytes.
    if (bytes.size() % 4 != 0) {
        why = "binary data of " + std::to_string(bytes.size()) + " bytes is not whole 32-bit GIDs";
        return false;
    }
    out.resize(bytes.size() / 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Builds the value byte by byte, lowest first, so the result is the same on any host byte
        // order. Bytes 01 00 00 80 give 0x80000001, stored as 1.
        const std::uint8_t* b = bytes.data() + i * 4;
        const std::uint32_t gid = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                                  std::uint32_t{b[3]} << 24;
        out[i] = gid & ~kTmxFlipBits;
    }
    return true;
}

// Handles data written as one tile element per cell, in file order.
bool decodeTileElements(const pugi::xml_node& data, std::vector<std::uint32_t>& out, std::string& why)
{
    out.clear();
    for (const pugi::xml_node tile : data.children("tile")) {
        const pugi::xml_attribute a = tile.attribute("gid");
        // A tile element without a gid stands for an empty cell and still takes its place, so
        // later cells do not shift.
        std::uint32_t gid = 0;
        if (a) {
            const auto v = textnum::parseUInt(a.value());
            if (!v) {
                why = "tile " + std::to_string(out.size() + 1) + " has a bad gid " + quoted(a.value());
                return false;
            }
            gid = *v;
        }
        out.push_back(gid & ~kTmxFlipBits);
    }
    return true;
}

// Fills ts from one tileset element. On failure ts may be partly filled and the cause is in r, so
// the caller must discard it.
bool readTileset(Reader& r, const pugi::xml_node& node, const std::string& mapFolder, TmxTileset& ts)
{
    int firstGid = 0;
    // The upper limit is the largest GID left after the flip bits are masked off; a tileset
    // starting above it could never match a stored cell.
    if (!r.intAttr(node, "firstgid", "a tileset", true, 0, 1, 0x0FFFFFFF, firstGid))
        return false;
    ts.firstGid = static_cast<std::uint32_t>(firstGid);
    ts.name = node.attribute("name").value();
    const std::string where = "tileset " + quoted(ts.name);
    // Tested before the sizes are read, so that a reference lacking them is reported as external
    // and not as missing a tilewidth.
    if (node.attribute("source"))
        return r.fail(where + " is external (" + node.attribute("source").value() +
                      "); only tilesets embedded in the map are supported");
    if (!r.intAttr(node, "tilewidth", where, true, 0, 1, kMaxDimension, ts.tileWidth) ||
        !r.intAttr(node, "tileheight", where, true, 0, 1, kMaxDimension, ts.tileHeight) ||
        !r.intAttr(node, "spacing", where, false, 0, 0, kMaxDimension, ts.spacing) ||
        !r.intAttr(node, "margin", where, false, 0, 0, kMaxDimension, ts.margin))
        return false;

    const pugi::xml_node image = node.child("image");
    if (!image || !image.attribute("source") || !*image.attribute("source").value())
        return r.fail(where + " has no image");
    ts.imageSource = image.attribute("source").value();
    // Joined to the map's folder, since the source is written relative to the map file.
    ts.imagePath = joinPath(mapFolder, ts.imageSource);
    if (!r.intAttr(image, "width", where + " image", false, 0, 0, kMaxDimension, ts.imageWidth) ||
        !r.intAttr(image, "height", where + " image", false, 0, 0, kMaxDimension, ts.imageHeight))
        return false;

    // Older files leave out columns and tilecount; both follow from the image's size.
    const auto fit = [&ts](int extent, int tile) {
        // A row of n tiles has n - 1 gaps, so adding one spacing lets each tile count as tile +
        // spacing. With margin 1, spacing 2 and tiles of 32, an extent of 272 gives 272 - 2 + 2 =
        // 272, and 272 / 34 = 8 tiles.
        const int usable = extent - 2 * ts.margin + ts.spacing;
        return usable > 0 ? usable / (tile + ts.spacing) : 0;
    };
    const bool hasColumns = static_cast<bool>(node.attribute("columns"));
    const bool hasCount = static_cast<bool>(node.attribute("tilecount"));
    // The image size is needed only when a count has to be computed; with both attributes present
    // it may stay 0.
    if ((!hasColumns || !hasCount) && (ts.imageWidth == 0 || ts.imageHeight == 0))
        return r.fail(where + " gives neither columns and tilecount nor its image size");
    const int columns = fit(ts.imageWidth, ts.tileWidth);
    // Largest count whose last GID, firstGid + count - 1, still fits below the flip bits. A
    // firstGid of 0x0FFFFFFF leaves room for one tile.
    const int maxCount = 0x0FFFFFFF - firstGid + 1;
    // Multiplied in 64 bits, because two counts of up to 2^20 can exceed int; the result is
    // clamped to maxCount before it is narrowed.
    const long long computedCount = static_cast<long long>(columns) * fit(ts.imageHeight, ts.tileHeight);
    if (!r.intAttr(node, "columns", where, false, columns, 0, kMaxDimension, ts.columns) ||
        !r.intAttr(node, "tilecount", where, false, static_cast<int>(std::min<long long>(computedCount, maxCount)),
                   0, maxCount, ts.tileCount))
        return false;
    return true;
}

// Reads one layer and ensures that gids holds exactly width * height cells, which TmxLayer::gidAt
// relies on for its indexing.
bool readLayer(Reader& r, const pugi::xml_node& node, const TmxMapData& map, TmxLayer& layer)
{
    layer.name = node.attribute("name").value();
    const std::string where = "layer " + quoted(layer.name);
    // A layer without its own size takes the map's, so readMap must have read that first.
    if (!r.intAttr(node, "width", where, false, map.width, 1, kMaxDimension, layer.width) ||
        !r.intAttr(node, "height", where, false, map.height, 1, kMaxDimension, layer.height))
        return false;
    const std::size_t cells = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    // Refused before decoding, since this count sets the size of the buffer that inflateExact
    // allocates. 4096x4096 is exactly the limit and passes.
    if (cells > kMaxCells)
        return r.fail(where + " is too large (" + std::to_string(layer.width) + "x" +
                      std::to_string(layer.height) + ")");
    if (const pugi::xml_attribute a = node.attribute("opacity")) {
        const auto v = textnum::parseDouble(a.value());
        // parseDouble has already refused infinities and NaN, so these two comparisons cover the
        // remaining values.
        if (!v || *v < 0.0 || *v > 1.0)
            return r.fail(where + " has a bad opacity " + quoted(a.value()));
        layer.opacity = static_cast<float>(*v);
    }
    int visible = 1;
    if (!r.intAttr(node, "visible", where, false, 1, 0, 1, visible))
        return false;
    layer.visible = visible != 0;
    if (!r.properties(node, where, layer.properties))
        return false;

    const pugi::xml_node data = node.child("data");
    if (!data)
        return r.fail(where + " has no data");
    // Cells inside chunk elements would not be seen by the decoders below, so the real cause is
    // named here.
    if (data.child("chunk"))
        return r.fail(where + " is stored in chunks (infinite map), which is not supported");
    const std::string encoding = data.attribute("encoding").value();
    std::string why;
    bool decoded = false;
    if (encoding == "csv") {
        if (data.attribute("compression"))
            return r.fail(where + ": compressed CSV data is not supported");
        decoded = decodeCsv(data.child_value(), cells, layer.gids, why);
    } else if (encoding == "base64") {
        // Compression is examined inside decodeBinary, as it applies to the bytes behind the
        // base64 text.
        decoded = decodeBinary(data, cells, layer.gids, why);
    } else if (encoding.empty()) {
        decoded = decodeTileElements(data, layer.gids, why);
    } else {
        why = "encoding " + quoted(encoding) + " is not supported";
    }
    if (!decoded)
        return r.fail(where + ": " + why);
    // One check for all three encodings; a 10x10 layer with 99 cells fails here, whatever form the
    // data took.
    if (layer.gids.size() != cells)
        return r.fail(where + " has " + std::to_string(layer.gids.size()) + " tiles, expected " +
                      std::to_string(layer.width) + "x" + std::to_string(layer.height) + " = " +
                      std::to_string(cells));
    return true;
}

// Reads the map's own attributes first, then its children in file order. Tilesets must appear in
// ascending GID order, and the first failure ends the read.
bool readMap(Reader& r, const pugi::xml_node& node, TmxMapData& map)
{
    const std::string orientation = node.attribute("orientation").value();
    if (!orientation.empty() && orientation != "orthogonal")
        return r.fail("orientation " + quoted(orientation) + " is not supported, only orthogonal");
    // A missing attribute reads as "", which compares unequal to "1" and so means a finite map.
    if (std::strcmp(node.attribute("infinite").value(), "1") == 0)
        return r.fail("infinite maps are not supported");
    if (!r.intAttr(node, "width", "the map", true, 0, 1, kMaxDimension, map.width) ||
        !r.intAttr(node, "height", "the map", true, 0, 1, kMaxDimension, map.height) ||
        !r.intAttr(node, "tilewidth", "the map", true, 0, 1, kMaxDimension, map.tileWidth) ||
        !r.intAttr(node, "tileheight", "the map", true, 0, 1, kMaxDimension, map.tileHeight))
        return false;
    if (!r.properties(node, "the map", map.properties))
        return false;

    const std::string mapFolder = folderOf(r.fileName());
    for (const pugi::xml_node child : node.children()) {
        const std::string_view tag = child.name();
        if (tag == "tileset") {
            TmxTileset ts;
            if (!readTileset(r, child, mapFolder, ts))
                return false;
            if (!map.tilesets.empty()) {
                const TmxTileset& prev = map.tilesets.back();
                // Keeps tilesets ascending and free of overlap, as tilesetForGid requires. After
                // one with firstGid 1 and 64 tiles, the next may start at 65 or higher; gaps are
                // allowed. The sum fits in 32 bits, because readTileset limits the count.
                if (ts.firstGid < prev.firstGid + static_cast<std::uint32_t>(prev.tileCount))
                    return r.fail("tileset " + quoted(ts.name) + " starts at gid " + std::to_string(ts.firstGid) +
                                  ", inside the tiles of " + quoted(prev.name));
            }
            map.tilesets.push_back(std::move(ts));
        } else if (tag == "layer") {
            TmxLayer layer;
            if (!readLayer(r, child, map, layer))
                return false;
            map.layers.push_back(std::move(layer));
        } else if (tag == "group") {
            // Refused because skipping the element would silently lose any tile layers nested in
            // it.
            return r.fail("group layers are not supported (group " + quoted(child.attribute("name").value()) + ")");
        }
        // Object groups, image layers and editor settings carry nothing a tile map draws.
    }
    return true;
}

} // namespace

// Parses the XML into a temporary document, reads the map element out of it, and wraps either the
// map or the reader's error. The strings in the result are copies, so it stays valid after the
// document is gone.
ParseResult<TmxMapData> parseTmx(std::string_view xml, const std::string& fileName)
{
    Reader r(fileName);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        // Goes through the reader only to get the file name put in front of the cause.
        r.fail(std::string("not valid XML (") + parsed.description() + " at byte " +
               std::to_string(parsed.offset) + ")");
        return ParseResult<TmxMapData>::failure(r.error());
    }
    const pugi::xml_node mapNode = doc.child("map");
    if (!mapNode) {
        r.fail("no <map> element");
        return ParseResult<TmxMapData>::failure(r.error());
    }
    TmxMapData map;
    // A map filled halfway is dropped here, so the caller gets either a complete map or just the
    // error.
    if (!readMap(r, mapNode, map))
        return ParseResult<TmxMapData>::failure(r.error());
    return ParseResult<TmxMapData>::success(std::move(map));
}

} // namespace stage
