// BMFont text parsing: one tag per line followed by key=value pairs, values optionally quoted.
#include "stage/formats/BmFontParser.h"

#include "stage/formats/AssetPath.h"
#include "stage/formats/TextNumbers.h"

#include <algorithm>
#include <optional>

namespace stage {

namespace {

// Builds a bitmap font from text in one pass over the lines. Each line is split into a tag and
// key=value views, and the builder dispatches on the tag, reading typed fields through a
// short-lived reader that remembers why a field was refused. The common line must come before page
// and char lines, because it sets the page count and page size they are checked against. Checks
// that need the complete file, along with sorting and path joining, wait until the last line has
// been read.
constexpr int kMaxPages = 1024;
// Keeps coordinate sums well inside int: x + width is at most 65536 + 65536 = 131072.
constexpr int kMaxPixels = 1 << 16;
constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;

// Both views point into the text being parsed, so a field must not outlive that text.
struct Field {
    std::string_view key;
    std::string_view value;
};

// '\r' counts as blank so that lines ending in CRLF, which are cut at '\n', parse like those
// ending in LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits one line into its tag and fields; false on an unterminated quote or a stray word.
bool splitLine(std::string_view line, std::string_view& tag, std::vector<Field>& fields, std::string& why)
{
    fields.clear();
    std::size_t i = 0;
    const auto skipBlank = [&] { while (i < line.size() && isBlank(line[i])) ++i; };
    skipBlank();
    const std::size_t tagStart = i;
    while (i < line.size() && !isBlank(line[i]))
        ++i;
    // A blank line yields an empty tag and no fields, which parseBmFont passes over.
    tag = line.substr(tagStart, i - tagStart);
    for (;;) {
        skipBlank();
        if (i == line.size())
            return true;
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && !isBlank(line[i]))
            ++i;
        // The key must touch its '=': in "size = 32" the scan stops at the blank after "size" and
        // the line is refused.
        if (i == line.size() || line[i] != '=') {
            why = "\"" + std::string(line.substr(keyStart, i - keyStart)) + "\" is not key=value";
            return false;
        }
        const std::string_view key = line.substr(keyStart, i - keyStart);
        ++i;
        std::string_view value;
        // Quotes let a value contain blanks, as in face="My Font". There is no escape character,
        // so the next quote ends the value.
        if (i < line.size() && line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                why = "the value of " + std::string(key) + " has no closing quote";
                return false;
            }
            // An empty pair of quotes gives an empty value, which still counts as a present field.
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const std::size_t valueStart = i;
            while (i < line.size() && !isBlank(line[i]))
                ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        fields.push_back({key, value});
    }
}

// Typed access to the fields of one line, keeping the cause of a failure for FontBuilder::line to
// pass on. It refers to the caller's vector, so it must be dropped before splitLine refills that
// vector for the next line.
class LineReader {
public:
    LineReader(const std::vector<Field>& fields, std::string_view tag) : fields_(fields), tag_(tag) {}

    // The first field wins when a key is repeated. The pointer leads into fields_; null means the
    // key is absent, which differs from a key with an empty value.
    const std::string_view* find(std::string_view key) const
    {
        for (const Field& f : fields_)
            if (f.key == key)
                return &f.value;
        return nullptr;
    }

    // An integer field in [minValue, maxValue]; `fallback` when absent and not required.
    bool integer(std::string_view key, bool required, int fallback, long long minValue, long long maxValue, int& out)
    {
        const std::string_view* v = find(key);
        if (!v) {
            if (required)
                return fail(std::string(tag_) + " has no " + std::string(key));
            out = fallback;
            return true;
        }
        // parseInt refuses numbers beyond int32, so an oversized value ends as a "bad" field
        // instead of wrapping into the allowed range.
        const auto n = textnum::parseInt(*v);
        if (!n || *n < minValue || *n > maxValue)
            return fail(std::string(tag_) + " has a bad " + std::string(key) + " \"" + std::string(*v) + "\"");
        out = *n;
        return true;
    }

    bool codePoint(std::string_view key, char32_t& out)
    {
        // The allowed range 0 to 0x10FFFF fits in int, so the cast below loses nothing.
        int v = 0;
        if (!integer(key, true, 0, 0, kMaxCodePoint, v))
            return false;
        out = static_cast<char32_t>(v);
        return true;
    }

    bool fail(const std::string& cause)
    {
        cause_ = cause;
        return false;
    }
    const std::string& cause() const { return cause_; }

private:
    const std::vector<Field>& fields_;
    std::string_view tag_;
    std::string cause_;
};

// Collects the font across lines. Call line() for the tagged lines in file order, then finish()
// once, and take() only after finish() has returned true.
class FontBuilder {
public:
    explicit FontBuilder(const std::string& fileName) : fileName_(fileName) {}

    bool line(std::string_view tag, const std::vector<Field>& fields, std::string& why)
    {
        LineReader r(fields, tag);
        bool ok = true;
        if (tag == "info")
            ok = info(r);
        else if (tag == "common")
            ok = common(r);
        else if (tag == "page")
            ok = page(r);
        else if (tag == "chars")
            ok = r.integer("count", true, 0, 0, 0x7FFFFFFF, charsCount_.emplace());
        else if (tag == "char")
            ok = glyph(r);
        else if (tag == "kernings")
            ok = r.integer("count", true, 0, 0, 0x7FFFFFFF, kerningsCount_.emplace());
        else if (tag == "kerning")
            ok = kerning(r);
        // Other tags are extensions some tools add; nothing here depends on them.
        if (!ok)
            why = r.cause();
        return ok;
    }

    // Runs the whole-file checks, then joins page paths and sorts the tables that BitmapFontData
    // searches. A second call would append the page paths again.
    bool finish(std::string& why)
    {
        if (!hasCommon_) {
            why = "no common line";
            return false;
        }
        for (std::size_t id = 0; id < font_.pageFiles.size(); ++id) {
            // An empty slot means that no page line filled it, because page() refuses an empty
            // file name.
            if (font_.pageFiles[id].empty()) {
                why = "page " + std::to_string(id) + " of " + std::to_string(font_.pageFiles.size()) + " is missing";
                return false;
            }
        }
        // The declared count is compared only if a chars line was present; a file without one
        // passes.
        if (charsCount_ && static_cast<std::size_t>(*charsCount_) != font_.glyphs.size()) {
            why = "chars count=" + std::to_string(*charsCount_) + " but " + std::to_string(font_.glyphs.size()) +
                  " char lines";
            return false;
        }
        if (kerningsCount_ && static_cast<std::size_t>(*kerningsCount_) != font_.kernings.size()) {
            why = "kernings count=" + std::to_string(*kerningsCount_) + " but " +
                  std::to_string(font_.kernings.size()) + " kerning lines";
            return false;
        }
        const std::string folder = folderOf(fileName_);
        for (const std::string& file : font_.pageFiles)
            font_.pagePaths.push_back(joinPath(folder, file));

        std::sort(font_.glyphs.begin(), font_.glyphs.end(),
                  [](const BitmapGlyph& a, const BitmapGlyph& b) { return a.id < b.id; });
        // After the sort equal ids are neighbours, so comparing adjacent glyphs finds every
        // repeat.
        const auto twin = std::adjacent_find(font_.glyphs.begin(), font_.glyphs.end(),
                                             [](const BitmapGlyph& a, const BitmapGlyph& b) { return a.id == b.id; });
        if (twin != font_.glyphs.end()) {
            why = "char " + std::to_string(twin->id) + " appears twice";
            return false;
        }
        // Repeated pairs are kept, unlike repeated chars. The stable sort leaves them in file
        // order, so BitmapFontData::kerning returns the amount written first.
        std::stable_sort(font_.kernings.begin(), font_.kernings.end(), [](const BitmapKerning& a, const BitmapKerning& b) {
            return a.first < b.first || (a.first == b.first && a.second < b.second);
        });
        return true;
    }

    // Leaves font_ moved-from, so nothing else may be asked of the builder afterwards.
    BitmapFontData take() { return std::move(font_); }

private:
    bool info(LineReader& r)
    {
        if (const std::string_view* face = r.find("face"))
            font_.face = std::string(*face);
        // The range reaches below zero because a negative size is a legal value in this format.
        return r.integer("size", false, 0, -kMaxPixels, kMaxPixels, font_.size);
    }

    bool common(LineReader& r)
    {
        // Another common line would clear the page files already stored and change the page size
        // that earlier chars were checked against.
        if (hasCommon_)
            return r.fail("a second common line");
        int pages = 0;
        if (!r.integer("lineHeight", true, 0, 0, kMaxPixels, font_.lineHeight) ||
            !r.integer("base", true, 0, 0, kMaxPixels, font_.base) ||
            !r.integer("scaleW", true, 0, 1, kMaxPixels, font_.scaleWidth) ||
            !r.integer("scaleH", true, 0, 1, kMaxPixels, font_.scaleHeight) ||
            !r.integer("pages", true, 0, 1, kMaxPages, pages))
            return false;
        // One empty slot per page: pages=2 makes ids 0 and 1 valid and leaves both to be filled by
        // page lines.
        font_.pageFiles.assign(static_cast<std::size_t>(pages), std::string());
        hasCommon_ = true;
        return true;
    }

    bool page(LineReader& r)
    {
        if (!hasCommon_)
            return r.fail("page comes before the common line");
        int id = 0;
        if (!r.integer("id", true, 0, 0, static_cast<long long>(font_.pageFiles.size()) - 1, id))
            return false;
        const std::string_view* file = r.find("file");
        if (!file || file->empty())
            return r.fail("page " + std::to_string(id) + " has no file");
        std::string& slot = font_.pageFiles[static_cast<std::size_t>(id)];
        // A filled slot means this id was seen before; pages may otherwise come in any order.
        if (!slot.empty())
            return r.fail("page " + std::to_string(id) + " appears twice");
        slot = std::string(*file);
        return true;
    }

    bool glyph(LineReader& r)
    {
        // Without the common line there would be no page size for the bounds check and no page
        // count to limit the page field.
        if (!hasCommon_)
            return r.fail("char comes before the common line");
        BitmapGlyph g;
        const long long lastPage = static_cast<long long>(font_.pageFiles.size()) - 1;
        if (!r.codePoint("id", g.id) ||
            !r.integer("x", true, 0, 0, kMaxPixels, g.x) ||
            !r.integer("y", true, 0, 0, kMaxPixels, g.y) ||
            !r.integer("width", true, 0, 0, kMaxPixels, g.width) ||
            !r.integer("height", true, 0, 0, kMaxPixels, g.height) ||
            !r.integer("xoffset", true, 0, -kMaxPixels, kMaxPixels, g.xOffset) ||
            !r.integer("yoffset", true, 0, -kMaxPixels, kMaxPixels, g.yOffset) ||
            !r.integer("xadvance", true, 0, -kMaxPixels, kMaxPixels, g.xAdvance) ||
            !r.integer("page", true, 0, 0, lastPage, g.page) ||
            !r.integer("chnl", false, 15, 0, 15, g.channel))
            return false;
        // Touching the edge is allowed: x=240 with width=16 fits a page 256 wide, while width=17
        // does not.
        if (g.x + g.width > font_.scaleWidth || g.y + g.height > font_.scaleHeight)
            return r.fail("char " + std::to_string(g.id) + " lies outside the " + std::to_string(font_.scaleWidth) +
                          "x" + std::to_string(font_.scaleHeight) + " page");
        font_.glyphs.push_back(g);
        return true;
    }

    // Works without a common line, and does not require that the two characters have glyphs.
    bool kerning(LineReader& r)
    {
        BitmapKerning k;
        if (!r.codePoint("first", k.first) || !r.codePoint("second", k.second) ||
            !r.integer("amount", true, 0, -kMaxPixels, kMaxPixels, k.amount))
            return false;
        font_.kernings.push_back(k);
        return true;
    }

    const std::string& fileName_;
    BitmapFontData font_;
    bool hasCommon_ = false;
    // Stays unset until a chars line is read, so finish() can tell "no count given" from a count
    // of 0. A later chars line replaces the value.
    std::optional<int> charsCount_;
    std::optional<int> kerningsCount_;
};

} // namespace

ParseResult<BitmapFontData> parseBmFont(std::string_view text, const std::string& fileName)
{
    const auto failure = [&fileName](const std::string& cause) {
        return ParseResult<BitmapFontData>::failure(fileName + ": " + cause);
    };
    if (text.substr(0, 3) == "BMF")
        return failure("binary BMFont files are not supported, only the text form");
    // Trimming first lets the XML form be recognised even when blanks or line breaks precede the
    // '<'.
    if (textnum::trim(text).substr(0, 1) == "<")
        return failure("XML BMFont files are not supported, only the text form");

    FontBuilder builder(fileName);
    std::vector<Field> fields;
    std::string why;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // The last line may lack a line break; pos then moves past the end and stops the loop.
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Blank lines are counted too, so the number in an error matches what an editor shows.
        ++lineNumber;
        std::string_view tag;
        // The order matters: the builder gets a line only after it has split without error, and
        // whichever step fails has filled in why.
        if (!splitLine(line, tag, fields, why) || (!tag.empty() && !builder.line(tag, fields, why)))
            return failure("line " + std::to_string(lineNumber) + ": " + why);
    }
    if (!builder.finish(why))
        return failure(why);
    return ParseResult<BitmapFontData>::success(builder.take());
}

} // namespace stage
