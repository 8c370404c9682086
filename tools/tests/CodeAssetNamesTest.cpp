// Proves that every asset the code names is one the build writes: each file name in a string
// literal of src/, hosts/ and engine/ is a MANIFEST entry, each atlas frame name is a frame of
// an atlas that the MANIFEST lists.
#include "ManifestEntries.h"

#include "stage/formats/AtlasParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// A name that the code builds from a printf pattern, with the numbers it is filled with.
struct NamePattern {
    std::string_view pattern;
    int first;
    int last;
};

// Every printf pattern of an asset name in the code, with the range of numbers the code puts into
// it. A pattern the scan finds that is missing here fails the test, so that no name escapes.
constexpr std::array<NamePattern, 0> kNamePatterns{};

constexpr std::array<std::string_view, 5> kAssetFolders{"images/", "tile/", "fonts/", "sound/", "lng/"};
constexpr std::array<std::string_view, 9> kAssetExtensions{".png", ".plist", ".tmx", ".jpg", ".ttf",
                                                           ".fnt", ".mp3",   ".wav", ".mo"};
constexpr std::array<std::string_view, 3> kScannedFolders{"src", "hosts", "engine"};

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string assetDir()
{
    const char* dir = std::getenv("DELVIX_ASSETS");
    return dir ? dir : "";
}

/// The source tree: the MANIFEST is <root>/assets-src/MANIFEST.
fs::path sourceRoot() { return fs::path(DELVIX_MANIFEST).parent_path().parent_path(); }

/// A string literal of a source and the line it starts on.
struct Literal {
    std::string text;
    int line;
};

bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The string literals of C++ `source` outside comments, adjacent literals joined. Escapes are
// kept as written: asset names have none, and a name with one is reported as it stands.
std::vector<Literal> literalsIn(std::string_view source)
{
    std::vector<Literal> found;
    int line = 1;
    bool joinNext = false;
    auto advanceTo = [&](std::size_t& i, std::size_t end) {
        for (; i < end && i < source.size(); ++i)
            line += source[i] == '\n' ? 1 : 0;
    };
    for (std::size_t i = 0; i < source.size();) {
        const char c = source[i];
        const std::string_view rest = source.substr(i);
        if (rest.starts_with("//")) {
            advanceTo(i, source.find('\n', i));
        } else if (rest.starts_with("/*")) {
            const std::size_t close = source.find("*/", i + 2);
            advanceTo(i, close == std::string_view::npos ? source.size() : close + 2);
        } else if (c == '"') {
            const int startLine = line;
            std::size_t end = i + 1;
            const bool raw = i > 0 && source[i - 1] == 'R' && (i < 2 || !isIdentifierChar(source[i - 2]) ||
                                                                source[i - 2] == '8' || source[i - 2] == 'u' ||
                                                                source[i - 2] == 'U' || source[i - 2] == 'L');
            std::string text;
            if (raw) {
                const std::size_t open = source.find('(', i);
                const std::string closing = ")" + std::string(source.substr(i + 1, open - i - 1)) + "\"";
                const std::size_t close = open == std::string_view::npos ? open : source.find(closing, open);
                if (close == std::string_view::npos) {
                    advanceTo(i, source.size());  // unterminated: nothing more to read
                    break;
                }
                text = source.substr(open + 1, close - open - 1);
                end = close + closing.size() - 1;
            } else {
                while (end < source.size() && source[end] != '"' && source[end] != '\n')
                    end += source[end] == '\\' ? 2 : 1;
                text = source.substr(i + 1, end - i - 1);
            }
            if (joinNext && !found.empty())
                found.back().text += text;
            else
                found.push_back({std::move(text), startLine});
            joinNext = true;
            advanceTo(i, end + 1);
        } else if (c == '\'' && !(i > 0 && isIdentifierChar(source[i - 1]) && i + 2 < source.size() &&
                                   isIdentifierChar(source[i + 1]) && source[i + 2] != '\'')) {
            // A character literal such as '"'; a quote inside a number (1'000) separates digits.
            std::size_t end = i + 1;
            while (end < source.size() && source[end] != '\'' && source[end] != '\n')
                end += source[end] == '\\' ? 2 : 1;
            advanceTo(i, end + 1);
            joinNext = false;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c)))
                joinNext = false;
            advanceTo(i, i + 1);
        }
    }
    return found;
}

bool hasAssetExtension(std::string_view name)
{
    return std::any_of(kAssetExtensions.begin(), kAssetExtensions.end(),
                       [name](std::string_view ext) { return name.ends_with(ext); });
}

// Whether a literal names an asset: one word of path characters that starts in an asset folder
// or ends in an asset extension. Messages (with spaces) and other texts are not names.
bool looksLikeAssetName(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (!isIdentifierChar(c) && c != '.' && c != '/' && c != '-' && c != '%')
            return false;
    const bool inFolder = std::any_of(kAssetFolders.begin(), kAssetFolders.end(),
                                      [text](std::string_view folder) { return text.starts_with(folder); });
    return inFolder || hasAssetExtension(text);
}

/// Where a name is used: "src/world/X.cpp:12".
struct NameUse {
    std::string name;
    std::string where;
};

/// What the scan of the sources found.
struct Scan {
    std::vector<NameUse> files;     ///< names of files (with a folder, or not a .png)
    std::vector<NameUse> pictures;  ///< .png names without a folder: atlas frames or root files
    std::vector<NameUse> unchecked; ///< fragments and unlisted patterns: names built at run time
    std::set<std::string> patternsSeen;
};

// The names `pattern` stands for: its one %d (with an optional 0-padded width)
// replaced by each number from first to last. Any other directive yields nothing.
std::vector<std::string> expand(const NamePattern& pattern)
{
    static const std::regex directive(R"(%(0?)([0-9]*)d)");
    const std::string text(pattern.pattern);
    std::smatch match;
    if (!std::regex_search(text, match, directive))
        return {};
    const std::string before = match.prefix().str(), after = match.suffix().str();
    if (before.find('%') != std::string::npos || after.find('%') != std::string::npos)
        return {};
    const std::size_t width = match[2].length() > 0 ? std::stoul(match[2].str()) : 0;
    const char pad = match[1].length() > 0 ? '0' : ' ';
    std::vector<std::string> names;
    for (int n = pattern.first; n <= pattern.last; ++n) {
        std::string number = std::to_string(n);
        if (number.size() < width)
            number.insert(0, width - number.size(), pad);
        names.push_back(before + number + after);
    }
    return names;
}

void classify(Scan& scan, const std::string& name, const std::string& where)
{
    const bool whole = hasAssetExtension(name) && name.find('%') == std::string::npos;
    if (!whole) {
        const auto listed = std::find_if(kNamePatterns.begin(), kNamePatterns.end(),
                                         [&name](const NamePattern& p) { return p.pattern == name; });
        if (listed == kNamePatterns.end()) {
            scan.unchecked.push_back({name, where});
            return;
        }
        scan.patternsSeen.insert(name);
        for (const std::string& expanded : expand(*listed))
            classify(scan, expanded, where + " (from " + name + ")");
        return;
    }
    if (name.find('/') == std::string::npos && name.ends_with(".png"))
        scan.pictures.push_back({name, where});
    else
        scan.files.push_back({name, where});
}

void scanSource(Scan& scan, std::string_view source, const std::string& file)
{
    for (const Literal& literal : literalsIn(source))
        if (looksLikeAssetName(literal.text))
            classify(scan, literal.text, file + ":" + std::to_string(literal.line));
}

Scan scanCode()
{
    Scan scan;
    const fs::path root = sourceRoot();
    for (std::string_view folder : kScannedFolders) {
        const fs::path top = root / folder;
        if (!fs::exists(top))
            continue;
        std::vector<fs::path> sources;
        for (const auto& entry : fs::recursive_directory_iterator(top)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".hpp"))
                sources.push_back(entry.path());
        }
        std::sort(sources.begin(), sources.end());
        for (const fs::path& path : sources)
            scanSource(scan, readText(path), fs::relative(path, root).generic_string());
    }
    return scan;
}

/// MANIFEST as path -> role.
std::map<std::string, std::string> manifest()
{
    return toolstest::manifestEntries(readText(DELVIX_MANIFEST));
}

std::string listed(const std::vector<NameUse>& uses)
{
    std::string text;
    for (const NameUse& use : uses)
        text += "\n  " + use.name + "  (" + use.where + ")";
    return text;
}

} // namespace

TEST(CodeAssetNames, TheScannerFindsWholeNamesOutsideCommentsAndMessages)
{
    const std::string source = R"src(
        // "images/commented.png" is not used
        /* nor is "tile/old.tmx" */
        auto sky = stage::Sprite::create("images/bg_sky.png");
        char quote = '"'; int big = 1'000;
        frame = cache.get("idle001.png"); font = "cartwheel.fnt";
        log("cannot open images/x.png"); path = "settings.cfg";
        auto fragment = std::string("images/options/") + flag;
        const char* split = "sound/" "dirt.wav";
        const char* pattern = "r_run%03d.png";
        const char* raw = R"x(tile/raw.tmx)x";
    )src";
    Scan scan;
    scanSource(scan, source, "x.cpp");
    auto names = [](const std::vector<NameUse>& uses) {
        std::vector<std::string> out;
        for (const NameUse& use : uses)
            out.push_back(use.name + " " + use.where);
        return out;
    };
    EXPECT_EQ(names(scan.files),
              (std::vector<std::string>{"images/bg_sky.png x.cpp:4", "cartwheel.fnt x.cpp:6", "sound/dirt.wav x.cpp:9",
                                        "tile/raw.tmx x.cpp:11"}));
    EXPECT_EQ(names(scan.pictures), (std::vector<std::string>{"idle001.png x.cpp:6"}));
    EXPECT_EQ(names(scan.unchecked),
              (std::vector<std::string>{"images/options/ x.cpp:8", "r_run%03d.png x.cpp:10"}));
}

TEST(CodeAssetNames, APatternExpandsOverItsRangeWithItsPadding)
{
    EXPECT_EQ(expand({"r_run%03d.png", 0, 2}),
              (std::vector<std::string>{"r_run000.png", "r_run001.png", "r_run002.png"}));
    EXPECT_EQ(expand({"stage%d.png", 9, 10}), (std::vector<std::string>{"stage9.png", "stage10.png"}));
    EXPECT_TRUE(expand({"%s.png", 0, 2}).empty());
}

TEST(CodeAssetNames, EveryFileNameTheCodeUsesIsAManifestEntry)
{
    const Scan scan = scanCode();
    const auto entries = manifest();
    ASSERT_GT(entries.size(), 10u);
    // The game names its maps, atlases, pictures, font and sounds; a scan that finds few is broken.
    ASSERT_GT(scan.files.size(), 20u);
    std::cout << scan.files.size() << " file names and " << scan.pictures.size() << " frame names in the code\n";

    std::vector<NameUse> missing;
    for (const NameUse& use : scan.files)
        if (!entries.contains(use.name))
            missing.push_back(use);
    EXPECT_TRUE(missing.empty()) << "file names the code uses that the MANIFEST lacks:" << listed(missing);

    EXPECT_TRUE(scan.unchecked.empty())
        << "asset names built at run time cannot be checked; write each whole name as a literal, or "
           "list its printf pattern and range in kNamePatterns:"
        << listed(scan.unchecked);
    for (const NamePattern& pattern : kNamePatterns)
        EXPECT_TRUE(scan.patternsSeen.contains(std::string(pattern.pattern)))
            << pattern.pattern << " is listed in kNamePatterns but no longer used by the code";
}

TEST(CodeAssetNames, EveryFrameNameTheCodeUsesIsAFrameOfAManifestAtlas)
{
    if (assetDir().empty())
        GTEST_SKIP() << "DELVIX_ASSETS is not set";
    const auto entries = manifest();
    std::set<std::string> frames;
    int atlases = 0;
    for (const auto& [path, role] : entries) {
        if (role != "atlas")
            continue;
        const auto atlas = stage::parseAtlasPlist(readText(assetDir() + "/" + path), path);
        ASSERT_TRUE(atlas) << atlas.error();
        for (const stage::AtlasFrame& frame : atlas->frames)
            frames.insert(frame.name);
        ++atlases;
    }
    ASSERT_GE(atlases, 6);

    const Scan scan = scanCode();
    ASSERT_GT(scan.pictures.size(), 20u);
    // A .png without a folder is a frame, or else a picture at the asset root such as a font page.
    std::vector<NameUse> missing;
    for (const NameUse& use : scan.pictures)
        if (!frames.contains(use.name) && !entries.contains(use.name))
            missing.push_back(use);
    EXPECT_TRUE(missing.empty()) << "frame names the code uses that no MANIFEST atlas holds:" << listed(missing);
}
