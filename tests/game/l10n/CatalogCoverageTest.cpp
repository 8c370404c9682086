// Proves that both built catalogs translate every text the game's code looks up, and that the
// two .po sources hold the same messages with the same format directives.
#include "l10n/moFileReader.h"
#include "world/catalog/HouseUpgradeTexts.h"
#include "world/catalog/InputModes.h"
#include "world/catalog/ItemCatalog.h"
#include "world/catalog/OreTable.h"

#include "game/l10n/MoCatalogBytes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one give the same result, so callers need only test empty().
std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The source tree: the test data folder is <root>/tests/data.
fs::path sourceRoot() { return fs::path(env("DELVIX_TEST_DATA")) / ".." / ".."; }

// A file that cannot be opened gives an empty string and no error. Binary mode keeps the bytes as
// they are on disk.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Decodes the body of a C string literal (also a .po string): the escapes the sources use.
std::string unescape(std::string_view body)
{
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (body[i] != '\\' || i + 1 == body.size()) {
            out += body[i];
            continue;
        }
        const char c = body[++i];
        switch (c) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '0': out += '\0'; break;
        case 'x': {
            // Takes at most two hex digits after the x. For \x41 the digits are "41", which is 65,
            // the letter A.
            std::size_t end = i + 1;
            while (end < body.size() && end < i + 3 && std::isxdigit(static_cast<unsigned char>(body[end])))
                ++end;
            out += static_cast<char>(std::stoi(std::string(body.substr(i + 1, end - i - 1)), nullptr, 16));
            // Leaves i on the last digit, because the loop's own ++i then moves past it.
            i = end - 1;
            break;
        }
        default: out += c; break;  // \" \\ \'
        }
    }
    return out;
}

// Each string literal of `text` (adjacent literals joined), in order.
std::vector<std::string> literalsIn(std::string_view text)
{
    std::vector<std::string> found;
    // True while nothing but white space or a prefix has followed the last literal. It becomes
    // true only after a push, so found.back() exists whenever it is used.
    bool joinNext = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            std::size_t end = i + 1;
            // An escape is stepped over as a pair, so \" does not end the literal.
            while (end < text.size() && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            std::string literal = unescape(text.substr(i + 1, end - i - 1));
            if (joinNext)
                found.back() += literal;
            else
                found.push_back(std::move(literal));
            joinNext = true;
            i = end;
        } else if (c == '\'') {
            // Moves i to the closing quote: two further for 'x', three for an escaped character
            // such as '\n'. Without this, '"' would open a string that is not there.
            i += i + 1 < text.size() && text[i + 1] == '\\' ? 3 : 2;  // a character literal such as '"'
            joinNext = false;
        } else if (!std::isspace(static_cast<unsigned char>(c)) && c != '8' && c != 'u') {
            // Any other character, such as a comma or a plus, ends the run. The characters 8 and u
            // do not, so a u8 prefix between two literals keeps them joined: "a" u8"b" gives ab,
            // while "a", "b" gives two texts.
            joinNext = false;
        }
    }
    return found;
}

// The texts that `source` hands to a look-up: every string literal inside the parentheses of
// a call to Lookup(...), translateKey(...) or the game's translated(...).
std::set<std::string> lookedUpIn(const std::string& source)
{
    // The word boundary accepts reader.Lookup( but not a longer name that merely ends in Lookup.
    // Compiled once, since this runs for each source file.
    static const std::regex call(R"(\b(Lookup|translateKey|translated)\s*\()");
    std::set<std::string> keys;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator(); ++it) {
        // The match ends with the opening parenthesis, so this is the first character of the
        // arguments and the depth starts at 1.
        std::size_t at = static_cast<std::size_t>(it->position(0) + it->length(0));
        const std::size_t start = at;
        int depth = 1;
        while (at < source.size() && depth > 0) {
            // Strings are skipped whole, so a parenthesis inside a text does not change the depth.
            // The inner loop stops on the closing quote and the ++at below passes it.
            if (source[at] == '"') {
                for (++at; at < source.size() && source[at] != '"'; at += source[at] == '\\' ? 2 : 1) {
                }
            } else if (source[at] == '(') {
                ++depth;
            } else if (source[at] == ')') {
                --depth;
            }
            ++at;
        }
        // The scan stops one past the closing parenthesis, hence the - 1. Literals in nested calls
        // count too: Lookup(std::string("Ok") + suffix('x')) gives "Ok".
        for (std::string& key : literalsIn(std::string_view(source).substr(start, at - start - 1)))
            keys.insert(std::move(key));
    }
    return keys;
}

// The keys of the catalog tables, which are looked up by field rather than by literal.
std::set<std::string> tableKeys()
{
    std::set<std::string> keys;
    // An item has two texts, its name and its description, and both need a translation.
    for (const delvix::ItemRecord& row : delvix::kItemRecords) {
        keys.emplace(row.nameKey);
        keys.emplace(row.descriptionKey);
    }
    for (std::string_view key : delvix::kHouseUpgradeTextKeys)
        keys.emplace(key);
    for (const delvix::OreRecord& row : delvix::kOreRecords)
        if (!row.nameKey.empty())  // the closing row has no text
            keys.emplace(row.nameKey);
    for (const delvix::InputModeRecord& row : delvix::kInputModeRecords)
        keys.emplace(row.nameKey);
    return keys;
}

// Throws if the source folder does not exist, so a wrong path cannot pass as a tree without texts.
std::set<std::string> keysLookedUpBySources()
{
    std::set<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / "src")) {
        const std::string ext = entry.path().extension().string();
        // Headers are read as well, since inline code may hold look-ups. merge drops the keys
        // already collected from other files.
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
            keys.merge(lookedUpIn(readText(entry.path())));
    }
    return keys;
}

// The printf directives of `text` in order ("%%" is none).
std::vector<std::string> directives(const std::string& text)
{
    // Matches flags, width, precision and one closing letter. "%%" has to match too, or the second
    // sign of "%%d" would be taken for the start of "%d". It is dropped below, so "%5.2f of %d%%"
    // gives "%5.2f" and "%d".
    static const std::regex directive(R"(%[-+ #0]*[0-9]*(?:\.[0-9]+)?[a-zA-Z%])");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), directive); it != std::sregex_iterator(); ++it)
        if (it->str() != "%%")
            found.push_back(it->str());
    return found;
}

// msgid -> msgstr of a .po file (the header entry included under "").
std::map<std::string, std::string> readPo(const fs::path& path)
{
    std::map<std::string, std::string> entries;
    std::istringstream lines(readText(path));
    // current points at id or str, whichever keyword came last, so that a continuation line knows
    // which text to extend.
    std::string line, id, str, *current = nullptr;
    bool haveEntry = false;
    // Stores an entry only once its msgstr was seen, so the call at the first msgid adds nothing.
    // A repeated msgid overwrites the earlier one.
    auto flush = [&] {
        if (haveEntry)
            entries[id] = str;
        id.clear();
        str.clear();
        haveEntry = false;
    };
    while (std::getline(lines, line)) {
        auto quoted = [&line](std::size_t from) {
            // Takes the first and the last quote of the line, so escaped quotes between them stay
            // part of the text.
            const std::size_t open = line.find('"', from), close = line.rfind('"');
            return unescape(std::string_view(line).substr(open + 1, close - open - 1));
        };
        // A new msgid closes the entry before it. The space in the prefix keeps longer keywords
        // such as msgid_plural from matching.
        if (line.rfind("msgid ", 0) == 0) {
            flush();
            id = quoted(5);
            current = &id;
        } else if (line.rfind("msgstr ", 0) == 0) {
            str = quoted(6);
            current = &str;
            haveEntry = true;
        } else if (!line.empty() && line[0] == '"' && current != nullptr) {
            *current += quoted(0);
        }
    }
    // No msgid follows the last entry, so it has to be stored here.
    flush();
    return entries;
}

// A built catalog and the language code it is loaded under. The two need not agree: zh_Ch.mo goes
// with "ch".
struct Catalog {
    const char* file;
    const char* code;
};
constexpr Catalog kCatalogs[] = {{"en.mo", "en"}, {"zh_Ch.mo", "ch"}};

} // namespace

TEST(CatalogCoverage, TheKeyScannerFindsLiteralsInLookupCallsOnly)
{
    // A raw string, so \n and \" stay two characters each, as the scanner meets them in a real
    // source file.
    const std::string source = R"src(
        label->setString(GetInstance()->Lookup("Backpack is full!"));
        auto text = hbReplaceInt(reader.Lookup( "Depth %d" ), row - 4);
        std::string q = Lookup("Do you want\nto read\n" "tutorial?");
        names_[row] = translateKey(translate, "Joystick, \"left\"");
        showMessage(translated("Game saved!"), 1);
        log("Languge = %s");
        Lookup(key);
        Lookup(std::string("Ok") + suffix('x'));
    )src";
    // The text passed to log and the variable in Lookup(key) yield nothing, and the two adjacent
    // literals come out as one key.
    EXPECT_EQ(lookedUpIn(source), (std::set<std::string>{"Backpack is full!", "Depth %d",
                                                          "Do you want\nto read\ntutorial?",
                                                          "Joystick, \"left\"", "Ok", "Game saved!"}));
}

TEST(CatalogCoverage, BothBuiltCatalogsTranslateEveryTextTheCodeLooksUp)
{
    const std::string assets = env("DELVIX_ASSETS");
    if (assets.empty())
        GTEST_SKIP() << "DELVIX_ASSETS is not set";
    // Once the assets are given, a missing source path is a failure and not a skip, because the
    // scan below depends on it.
    ASSERT_FALSE(env("DELVIX_TEST_DATA").empty());

    std::set<std::string> keys = tableKeys();
    const std::set<std::string> scanned = keysLookedUpBySources();
    keys.insert(scanned.begin(), scanned.end());
    // Guards against a scan that finds almost nothing, which would let the loops below pass
    // without checking much.
    ASSERT_GT(keys.size(), 40u);
    std::cout << keys.size() << " looked-up texts, " << scanned.size() << " of them found in calls\n";

    // A key the catalog lacks keeps the sentinel it was given first; English entries may equal
    // their keys, so comparing a look-up with its key would prove nothing.
    const std::string kMissing = "\x01missing";
    std::vector<testmo::Entry> sentinels;
    for (const std::string& key : keys)
        sentinels.emplace_back(key, kMissing);

    for (const Catalog& catalog : kCatalogs) {
        // Opened as binary, since a .mo file holds offsets and counts that newline conversion
        // would damage.
        std::ifstream in(fs::path(assets) / "lng" / catalog.file, std::ios::binary);
        ASSERT_TRUE(in) << catalog.file;
        std::ostringstream bytes;
        bytes << in.rdbuf();

        // A new reader for each catalog, so texts loaded from one language cannot hide a gap in
        // the other.
        moFileLib::moFileReader reader;
        // The sentinels go in first and under the same code. The second read then replaces those
        // that the catalog translates and leaves the rest visible.
        ASSERT_EQ(reader.ReadString(testmo::catalogBytes(sentinels), catalog.code), moFileLib::kMoOk);
        ASSERT_EQ(reader.ReadString(bytes.str(), catalog.code), moFileLib::kMoOk)
            << catalog.file << ": " << reader.GetErrorDescription();
        for (const std::string& key : keys) {
            const std::string text = reader.Lookup(key);
            EXPECT_NE(text, kMissing) << catalog.file << " lacks \"" << key << "\"";
            EXPECT_FALSE(text.empty()) << catalog.file << " has an empty text for \"" << key << "\"";
            // Number, order and form must all agree, because the code fills the translated text
            // with the arguments meant for the key.
            EXPECT_EQ(directives(text), directives(key)) << catalog.file << ": \"" << key << "\" -> \"" << text << "\"";
        }
    }
}

TEST(CatalogCoverage, TheEnglishAndChineseSourcesHoldTheSameMessagesWithTheSameFormats)
{
    if (env("DELVIX_TEST_DATA").empty())
        GTEST_SKIP() << "DELVIX_TEST_DATA is not set";
    const fs::path lng = sourceRoot() / "assets-src" / "lng";
    const auto english = readPo(lng / "en.po");
    const auto chinese = readPo(lng / "zh_Ch.po");
    // An unreadable file comes back as an empty map, and two empty maps would agree with each
    // other. This check rules that out.
    ASSERT_GT(english.size(), 100u);
    // Goes through the pair in both directions, since one pass finds only the messages that the
    // other file lacks. The address tells which map is at hand.
    for (const auto* pair : {&english, &chinese}) {
        const auto& one = *pair;
        const auto& other = pair == &english ? chinese : english;
        const char* otherName = pair == &english ? "zh_Ch.po" : "en.po";
        for (const auto& [id, text] : one) {
            if (id.empty())
                continue;  // the header entry
            EXPECT_TRUE(other.contains(id)) << otherName << " lacks \"" << id << "\"";
            EXPECT_FALSE(text.empty()) << "\"" << id << "\" is untranslated";
            EXPECT_EQ(directives(text), directives(id)) << "\"" << id << "\" -> \"" << text << "\"";
        }
    }
    // The number labels draw "SOLD" in the bitmap font, which holds only these characters.
    const std::string bitmapChars = "0123456789$+-.,:/%x ABCDEFGHIJKLMNOPQRSTUVWXYZ售出已卖完元";
    for (const auto* po : {&english, &chinese}) {
        // Compared as UTF-16, where each of these Chinese characters is a single unit. In UTF-8
        // each takes several bytes, and a match on single bytes would prove nothing about whole
        // characters.
        const std::u16string sold = moFileLib::UTF8to16(po->at("SOLD").c_str());
        const std::u16string allowed = moFileLib::UTF8to16(bitmapChars.c_str());
        for (char16_t c : sold)
            EXPECT_NE(allowed.find(c), std::u16string::npos) << po->at("SOLD");
    }
}
