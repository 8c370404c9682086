// Atlas property-list parsing over pugixml: a plist dict is read as key/value pairs in order.
#include "stage/formats/AtlasParser.h"

#include "stage/formats/AssetPath.h"
#include "stage/formats/TextNumbers.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace stage {

namespace {

// Inclusive upper limit, 1048576, for the whole numbers accepted by Reader::whole().
constexpr double kMaxPixels = 1 << 20;

// The node is a handle into the parsed document and owns nothing, so entries are usable only while
// that pugi::xml_document lives.
struct DictEntry {
    std::string key;
    pugi::xml_node value;
};

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Reads "{a,b}" and "{{a,b},{c,d}}" with optional spaces, as the property lists write them.
class BraceReader {
public:
    // Keeps a view, not a copy: the text must outlive the reader.
    explicit BraceReader(std::string_view s) : s_(s) {}

    // The && chain stops at the first mismatch. The position is not rewound and a may already be
    // written, so after a failure both the reader and the outputs are to be discarded.
    bool pair(double& a, double& b) { return open() && number(a) && comma() && number(b) && close(); }
    bool rect(double& x, double& y, double& w, double& h)
    {
        return open() && pair(x, y) && comma() && pair(w, h) && close();
    }
    // Callers check this after pair() or rect() so that trailing text, as in "{1,2}x", is rejected
    // rather than ignored.
    bool atEnd()
    {
        skipSpace();
        return pos_ == s_.size();
    }

private:
    void skipSpace()
    {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }
    bool expect(char c)
    {
        skipSpace();
        if (pos_ >= s_.size() || s_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }
    bool open() { return expect('{'); }
    bool close() { return expect('}'); }
    bool comma() { return expect(','); }
    bool number(double& out)
    {
        skipSpace();
        const std::size_t start = pos_;
        // strchr also matches the terminator of its search string, so a zero byte in the text
        // needs its own test. This loop only gathers candidate characters; parseDouble decides
        // whether they form a number.
        while (pos_ < s_.size() && std::strchr("+-.0123456789eE", s_[pos_]) != nullptr && s_[pos_] != '\0')
            ++pos_;
        const auto v = textnum::parseDouble(s_.substr(start, pos_ - start));
        if (!v)
            return false;
        out = *v;
        return true;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

class Reader {
public:
    explicit Reader(const std::string& fileName) : fileName_(fileName) {}

    // Keeps the first cause and ignores later ones, so the most specific message survives as
    // callers unwind. It returns false in every case, which lets a check report and leave in one
    // statement.
    bool fail(const std::string& cause)
    {
        if (error_.empty())
            error_ = fileName_ + ": " + cause;
        return false;
    }
    const std::string& error() const { return error_; }

    // A <dict>'s children as key/value pairs; each <key> must be followed by one value element.
    bool dict(const pugi::xml_node& node, const std::string& where, std::vector<DictEntry>& out)
    {
        // A null node has an empty name in pugixml, so it fails here too.
        if (std::strcmp(node.name(), "dict") != 0)
            return fail(where + " is not a dict");
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            if (std::strcmp(child.name(), "key") != 0)
                return fail(where + " has a <" + child.name() + "> where a <key> belongs");
            // Skips comments and other non-element nodes between a key and its value. Meeting
            // another key first means the value is absent.
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element)
                value = value.next_sibling();
            if (!value || std::strcmp(value.name(), "key") == 0)
                return fail(where + " has no value for key " + quoted(child.child_value()));
            out.push_back({child.child_value(), value});
            // Moves onto the value so that the loop's own step goes to the next key. Without it
            // the value element would be taken for a misplaced key.
            child = value;
        }
        return true;
    }

    // The first of `keys` present in `entries`; a null node when none is.
    static pugi::xml_node find(const std::vector<DictEntry>& entries, std::initializer_list<const char*> keys)
    {
        // The outer loop runs over the names, so their order in the call sets the priority, not
        // their order in the file. If a key is repeated in the dict, its first entry wins.
        for (const char* key : keys)
            for (const DictEntry& e : entries)
                if (e.key == key)
                    return e.value;
        return {};
    }

    bool stringValue(const pugi::xml_node& value, const std::string& where, std::string& out)
    {
        if (std::strcmp(value.name(), "string") != 0)
            return fail(where + " is not a string");
        out = value.child_value();
        return true;
    }

    bool whole(double v, double minValue, const std::string& where, int& out)
    {
        // The range is tested before the cast, which keeps the conversion to int defined. NaN
        // fails the first comparison because it is unequal to itself, and infinity fails the upper
        // limit. So 12.0 passes, while 12.5 and, with a minimum of 0, -1 do not.
        if (v != std::floor(v) || v < minValue || v > kMaxPixels)
            return fail(where + " holds a bad number");
        out = static_cast<int>(v);
        return true;
    }

    bool rectValue(const pugi::xml_node& value, const std::string& where, AtlasFrame& f)
    {
        std::string text;
        if (!stringValue(value, where, text))
            return false;
        double x = 0, y = 0, w = 0, h = 0;
        BraceReader br(text);
        // For "{{2,3},{40,20}}" this gives x = 2, y = 3, w = 40 and h = 20; whole() then checks
        // each one before it reaches the frame.
        if (!br.rect(x, y, w, h) || !br.atEnd())
            return fail(where + " is not {{x,y},{w,h}}: " + quoted(text));
        return whole(x, 0, where, f.x) && whole(y, 0, where, f.y) && whole(w, 0, where, f.width) &&
               whole(h, 0, where, f.height);
    }

    // Leaves the numbers as doubles without a range check, since offsets may be negative or
    // fractional. sizeValue() adds the whole-number check for sizes.
    bool pairValue(const pugi::xml_node& value, const std::string& where, double& a, double& b)
    {
        std::string text;
        if (!stringValue(value, where, text))
            return false;
        BraceReader br(text);
        if (!br.pair(a, b) || !br.atEnd())
            return fail(where + " is not {a,b}: " + quoted(text));
        return true;
    }

    bool sizeValue(const pugi::xml_node& value, const std::string& where, int& w, int& h)
    {
        double a = 0, b = 0;
        return pairValue(value, where, a, b) && whole(a, 0, where, w) && whole(b, 0, where, h);
    }

    bool boolValue(const pugi::xml_node& value, const std::string& where, bool& out)
    {
        // A plist boolean is carried by the element's name, not by its text.
        if (std::strcmp(value.name(), "true") == 0)
            out = true;
        else if (std::strcmp(value.name(), "false") == 0)
            out = false;
        else
            return fail(where + " is not <true/> or <false/>");
        return true;
    }

private:
    const std::string& fileName_;
    std::string error_;
};

// Fills one frame from its dict. Only the rectangle is required; offset, rotation and source size
// keep defaults when absent, but a malformed one still fails the whole parse.
bool readFrame(Reader& r, const DictEntry& entry, AtlasFrame& f)
{
    f.name = entry.key;
    const std::string where = "frame " + quoted(f.name);
    std::vector<DictEntry> fields;
    if (!r.dict(entry.value, where, fields))
        return false;

    // Each field is looked up under two alternative key names, the first being preferred when both
    // are present.
    const pugi::xml_node rect = Reader::find(fields, {"frame", "textureRect"});
    if (!rect)
        return r.fail(where + " has no frame rectangle");
    if (!r.rectValue(rect, where + " rectangle", f))
        return false;

    if (const pugi::xml_node offset = Reader::find(fields, {"offset", "spriteOffset"})) {
        double ox = 0, oy = 0;
        if (!r.pairValue(offset, where + " offset", ox, oy))
            return false;
        f.offsetX = static_cast<float>(ox);
        f.offsetY = static_cast<float>(oy);
    }
    if (const pugi::xml_node rotated = Reader::find(fields, {"rotated", "textureRotated"}))
        if (!r.boolValue(rotated, where + " rotated", f.rotated))
            return false;
    // An untrimmed size equal to the picture's own is the default, so this must follow the
    // rectangle and precede the optional override.
    f.sourceWidth = f.width;
    f.sourceHeight = f.height;
    if (const pugi::xml_node source = Reader::find(fields, {"sourceSize", "spriteSourceSize"}))
        if (!r.sizeValue(source, where + " sourceSize", f.sourceWidth, f.sourceHeight))
            return false;
    return true;
}

bool readMetadata(Reader& r, const pugi::xml_node& node, const std::string& fileName, AtlasData& atlas)
{
    std::vector<DictEntry> fields;
    if (!r.dict(node, "metadata", fields))
        return false;
    if (const pugi::xml_node format = Reader::find(fields, {"format"})) {
        // Any element other than <integer> is treated like unparsable text. A missing format is
        // accepted and leaves the field at 0.
        const auto v = std::strcmp(format.name(), "integer") == 0 ? textnum::parseInt(format.child_value()) : std::nullopt;
        if (!v)
            return r.fail("metadata format is not an integer");
        atlas.format = *v;
    }
    const pugi::xml_node texture = Reader::find(fields, {"textureFileName", "realTextureFileName"});
    if (!texture)
        return r.fail("metadata has no textureFileName");
    if (!r.stringValue(texture, "metadata textureFileName", atlas.textureFileName))
        return false;
    if (atlas.textureFileName.empty())
        return r.fail("metadata textureFileName is empty");
    // The name is resolved against the property list's folder: "menu.png" in "ui/menu.plist"
    // becomes "ui/menu.png", and "../tex/a.png" becomes "tex/a.png".
    atlas.texturePath = joinPath(folderOf(fileName), atlas.textureFileName);
    if (const pugi::xml_node size = Reader::find(fields, {"size"}))
        if (!r.sizeValue(size, "metadata size", atlas.pageWidth, atlas.pageHeight))
            return false;
    return true;
}

} // namespace

// Parses in stages: XML, top dict, metadata, frames, then the name index. The first error ends the
// parse, and its message is returned instead of a partial atlas.
ParseResult<AtlasData> parseAtlasPlist(std::string_view xml, const std::string& fileName)
{
    Reader r(fileName);
    // Captures the reader by reference, so it returns whatever error is recorded when it is
    // called, not when it is defined.
    const auto failed = [&r] { return ParseResult<AtlasData>::failure(r.error()); };

    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        r.fail(std::string("not valid XML (") + parsed.description() + " at byte " +
               std::to_string(parsed.offset) + ")");
        return failed();
    }
    // Asking a null pugixml node for a child gives another null node, so one test covers both
    // missing levels.
    const pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) {
        r.fail("no <plist><dict> at the top");
        return failed();
    }
    std::vector<DictEntry> top;
    if (!r.dict(root, "the top dict", top))
        return failed();

    AtlasData atlas;
    const pugi::xml_node metadata = Reader::find(top, {"metadata"});
    if (!metadata) {
        r.fail("no metadata");
        return failed();
    }
    // Metadata is read before the frames because their bounds check needs the page size. The order
    // in the file does not matter, as the top dict has already been collected.
    if (!readMetadata(r, metadata, fileName, atlas))
        return failed();

    const pugi::xml_node frames = Reader::find(top, {"frames"});
    if (!frames) {
        r.fail("no frames");
        return failed();
    }
    std::vector<DictEntry> entries;
    if (!r.dict(frames, "frames", entries))
        return failed();
    atlas.frames.reserve(entries.size());
    for (const DictEntry& entry : entries) {
        AtlasFrame f;
        if (!readFrame(r, entry, f))
            return failed();
        // Without a page size both values are 0 and there is nothing to check against.
        if (atlas.pageWidth > 0 || atlas.pageHeight > 0) {
            // Uses the area covered in the page, so rotation counts: a 40 by 20 picture stored
            // rotated at x = 100 has its right edge at 120, not 140. An edge exactly on the page
            // border is allowed.
            const long long right = static_cast<long long>(f.x) + f.pageWidth();
            const long long bottom = static_cast<long long>(f.y) + f.pageHeight();
            if (right > atlas.pageWidth || bottom > atlas.pageHeight) {
                r.fail("frame " + quoted(f.name) + " reaches outside the " + std::to_string(atlas.pageWidth) + "x" +
                       std::to_string(atlas.pageHeight) + " page");
                return failed();
            }
        }
        atlas.frames.push_back(std::move(f));
    }
    // Must come after the last push_back, since the index records positions in frames and the
    // duplicate check below relies on it.
    atlas.reindex();
    // The index keeps the first of equal names, so a later twin does not find itself.
    for (const AtlasFrame& f : atlas.frames) {
        // Compares addresses, not names: if frames 0 and 3 are both "a", the look-up for frame 3
        // returns frame 0 and the parse fails.
        if (atlas.frame(f.name) != &f) {
            r.fail("frame " + quoted(f.name) + " appears twice");
            return failed();
        }
    }
    // Moving the atlas keeps its index valid, because that holds positions rather than pointers.
    return ParseResult<AtlasData>::success(std::move(atlas));
}

} // namespace stage
