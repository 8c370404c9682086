// The MO catalog reader: loading from memory and from files, look-ups, the right-to-left path,
// damaged catalogs, and the UTF-8/UTF-16 helpers.
#include "l10n/moFileReader.h"

#include "game/l10n/MoCatalogBytes.h"
#include "game/support/ByteBuffer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace moFileLib;
using namespace std::string_literals;
using testmo::catalogBytes;
using testmo::putWord;

namespace {

// Feeds hand-built catalogs to the MO reader and checks the table its look-ups use. The bytes come
// from catalogBytes(), sometimes with one word patched or the end cut off, and go in from memory
// or through a file in a scratch folder. A catalog is checked as a whole before anything reaches
// the table, so a refused one changes only the error text. Translations for right-to-left
// languages are reordered while loading, and the UTF and replaceStr helpers are tested on their
// own. The reader cases use a local reader, except the one for the singleton.
const std::string kInvalid(kMoInvalidText);

// Reads `bytes` from a heap block of exactly their size, so a read past the end is caught
// by AddressSanitizer instead of landing in a string's spare capacity.
int readExact(moFileReader& reader, const std::string& bytes)
{
    // For empty input this is a valid block of length zero, so the "no data" case goes through the
    // same path as the others.
    auto block = std::make_unique<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.get());
    return reader.ReadString(std::string_view(block.get(), bytes.size()), "en");
}

class MoFile : public testbytes::ScratchDir {
protected:
    // The temporary stream is closed at the end of its statement, so the file is complete before
    // the path is handed back.
    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The stored translation of "key" after reading a catalog {"key": translation} as `lang`.
    std::string prepared(const std::string& translation, const char* lang)
    {
        moFileReader reader;
        const std::string path = write("rtl.mo", catalogBytes({{"key", translation}}));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        EXPECT_EQ(reader.ReadFile(path.c_str(), lang), kMoOk);
        return reader.Lookup("key");
    }
};

} // namespace

TEST(MoFileReader, LooksUpTheTextItselfBeforeAnyCatalogIsLoaded)
{
    moFileReader reader;
    EXPECT_EQ(reader.GetNumStrings(), 0u);
    EXPECT_EQ(reader.Lookup("Backpack is full!"), "Backpack is full!");
    EXPECT_EQ(reader.Lookup(""), "");
    EXPECT_EQ(reader.GetErrorDescription(), "");
}

TEST(MoFileReader, TranslatesWhatTheCatalogHoldsAndReturnsOtherTextsUnchanged)
{
    moFileReader reader;
    ASSERT_EQ(readExact(reader, catalogBytes({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                              {"Ok", "确定"},
                                              {"Blank", ""},
                                              {"Shows a part\nof map", "显示地图的\n一部分"}})),
              kMoOk);
    EXPECT_EQ(reader.GetNumStrings(), 4u);  // the header entry counts like any other
    EXPECT_EQ(reader.Lookup("Ok"), "确定");
    EXPECT_EQ(reader.Lookup(std::string("Shows a part\nof map")), "显示地图的\n一部分");
    EXPECT_EQ(reader.Lookup("Blank"), "");  // an empty translation is still a translation
    EXPECT_EQ(reader.Lookup("ok"), "ok");   // compared bytewise
    EXPECT_EQ(reader.Lookup("Ok "), "Ok ");
}

TEST(MoFileReader, ALaterEntryWithTheSameSourceWinsAndLoadsAddToTheTable)
{
    moFileReader reader;
    ASSERT_EQ(readExact(reader, catalogBytes({{"Gold", "first"}, {"Iron", "铁"}, {"Gold", "金"}})), kMoOk);
    EXPECT_EQ(reader.GetNumStrings(), 2u);
    EXPECT_EQ(reader.Lookup("Gold"), "金");
    // The second load replaces "Iron", adds "Coal" and leaves "Gold" alone, so the count goes from
    // 2 to 3. Whoever switches catalogs must call ClearTable() first.
    ASSERT_EQ(readExact(reader, catalogBytes({{"Coal", "煤"}, {"Iron", "铁矿"}})), kMoOk);
    EXPECT_EQ(reader.GetNumStrings(), 3u);
    EXPECT_EQ(reader.Lookup("Gold"), "金");
    EXPECT_EQ(reader.Lookup("Iron"), "铁矿");
}

// With no entries the catalog is just its 28-byte header, the smallest size accepted; the damaged
// cases show 27 bytes being refused.
TEST(MoFileReader, AnEmptyCatalogAddsNothing)
{
    moFileReader reader;
    ASSERT_EQ(readExact(reader, catalogBytes({{"Coal", "煤"}})), kMoOk);
    EXPECT_EQ(readExact(reader, catalogBytes({})), kMoOk);
    EXPECT_EQ(reader.GetNumStrings(), 1u);
}

TEST(MoFileReader, PluralEntriesKeepTheSingularAndContextsStayInTheKey)
{
    moFileReader reader;
    // The s suffix keeps the zero byte between singular and plural inside the string, and the
    // descriptor's length covers both forms. Key and translation each end at that zero, while the
    // \x04 between context and text stays part of the key.
    ASSERT_EQ(readExact(reader, catalogBytes({{"%d ore\0%d ores"s, "%d 块矿\0x"s},
                                              {"menu\x04Ok", "好"}})),
              kMoOk);
    EXPECT_EQ(reader.Lookup("%d ore"), "%d 块矿");
    EXPECT_EQ(reader.Lookup("menu\x04Ok"), "好");
    EXPECT_EQ(reader.Lookup("Ok"), "Ok");
}

TEST(MoFileReader, ClearTableEmptiesTheTableButKeepsTheLastError)
{
    moFileReader reader;
    ASSERT_EQ(readExact(reader, catalogBytes({{"Ok", "确定"}, {"Coal", "煤"}})), kMoOk);
    // The failed read comes first so that there is an error text to keep; it leaves the two loaded
    // entries for ClearTable() to remove.
    ASSERT_EQ(readExact(reader, "short"), kMoInvalid);
    reader.ClearTable();
    EXPECT_EQ(reader.GetNumStrings(), 0u);
    EXPECT_EQ(reader.Lookup("Ok"), "Ok");
    EXPECT_EQ(reader.GetErrorDescription(), kInvalid);
}

TEST(MoFileReader, DamagedCatalogsAreRejectedWithoutReadingOutsideThemOrTouchingTheTable)
{
    const std::string good = catalogBytes({{"Ok", "Fine"}, {"Coal", "Black"}});
    // A descriptor is a length word followed by an offset word, 8 bytes in all. Adding 4 therefore
    // reaches the offset, and adding 8 the second entry.
    const std::size_t translations = testmo::translationTable(2);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"no data", ""});
    cases.push_back({"27 bytes of header", good.substr(0, 27)});
    // Each case changes one word of a fresh copy, so a refusal can only come from that word.
    auto patched = [&good](std::size_t offset, std::uint32_t value) {
        std::string b = good;
        putWord(b, offset, value);
        return b;
    };
    cases.push_back({"huge N", patched(8, 0x7FFFFFFF)});
    // 200 entries would need 28 + 16 * 200 = 3228 bytes for header and tables, while the whole
    // catalog has 79.
    cases.push_back({"N whose tables end past the data", patched(8, 200)});
    cases.push_back({"negative N", patched(8, 0xFFFFFFFF)});
    cases.push_back({"source offset past the end", patched(28 + 4, static_cast<std::uint32_t>(good.size() + 1))});
    cases.push_back({"source offset far past the end", patched(28 + 4, 0x7FFFFFF0)});
    cases.push_back({"negative source offset", patched(28 + 4, 0xFFFFFFF0)});
    cases.push_back({"source length past the end", patched(28, static_cast<std::uint32_t>(good.size()))});
    cases.push_back({"negative source length", patched(28, 0xFFFFFFFF)});
    // The damage is in the last translation, after a sound "Ok" entry. Nothing may be stored
    // before all the descriptors are checked, or "Ok" would turn into "Fine" below.
    cases.push_back({"translation offset past the end", patched(translations + 8 + 4, 0x10000)});
    // Here the offset 73 plus the length exceeds the largest signed 32-bit number, so a sum in 32
    // bits could wrap and seem to fit.
    cases.push_back({"translation length past the end", patched(translations + 8, 0x7FFFFFFF)});

    for (const Case& c : cases) {
        moFileReader reader;
        // One good entry is loaded beforehand, so the checks can tell an untouched table from an
        // emptied one.
        ASSERT_EQ(readExact(reader, catalogBytes({{"Gold", "金"}})), kMoOk);
        EXPECT_EQ(readExact(reader, c.bytes), kMoInvalid) << c.what;
        EXPECT_EQ(reader.GetErrorDescription(), kInvalid) << c.what;
        EXPECT_EQ(reader.GetNumStrings(), 1u) << c.what;
        EXPECT_EQ(reader.Lookup("Ok"), "Ok") << c.what;
        EXPECT_EQ(reader.Lookup("Gold"), "金") << c.what;
    }
}

TEST(MoFileReader, ACatalogCutShortAnywhereBeforeItsLastTextIsRejected)
{
    const std::string whole = catalogBytes({{"Ok", "确定"}, {"Watch out for rock above you!", "小心头顶的石头！"}});
    // The last byte is the final zero; a catalog without it still holds every text.
    for (std::size_t cut = 0; cut + 1 < whole.size(); ++cut) {
        moFileReader reader;
        // The longest cut tried leaves out the final zero and one byte of the last text, which
        // already breaks that text's length.
        EXPECT_EQ(readExact(reader, whole.substr(0, cut)), kMoInvalid) << cut;
        EXPECT_EQ(reader.GetNumStrings(), 0u) << cut;
    }
    moFileReader reader;
    EXPECT_EQ(readExact(reader, whole.substr(0, whole.size() - 1)), kMoOk);
    EXPECT_EQ(reader.Lookup("Watch out for rock above you!"), "小心头顶的石头！");
}

TEST(MoFileReaderSingleton, IsOneReaderForTheWholeProgram)
{
    moFileReaderSingleton* reader = moFileReaderSingleton::GetInstance();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(moFileReaderSingleton::GetInstance(), reader);
    // The singleton may still hold entries from another case, so it is cleared both before and
    // after use.
    reader->ClearTable();
    ASSERT_EQ(reader->ReadString(catalogBytes({{"Ok", "确定"}}), "ch"), kMoOk);
    EXPECT_EQ(moFileReaderSingleton::GetInstance()->Lookup("Ok"), "确定");
    reader->ClearTable();
}

TEST_F(MoFile, ReadsACatalogFileLikeTheSameBytesInMemory)
{
    moFileReader reader;
    const std::string path = write("zh.mo", catalogBytes({{"Ok", "确定"}, {"You have discovered a %s worth %d!",
                                                                         "你发现了价值 %d 的%s！"}}));
    ASSERT_EQ(reader.ReadFile(path.c_str(), "ch"), kMoOk);
    EXPECT_EQ(reader.GetNumStrings(), 2u);
    EXPECT_EQ(reader.Lookup("You have discovered a %s worth %d!"), "你发现了价值 %d 的%s！");
}

TEST_F(MoFile, AMissingFileIsCodeTwoAndNamesThePath)
{
    moFileReader reader;
    const std::string path = (dir_ / "absent.mo").string();
    EXPECT_EQ(reader.ReadFile(path.c_str(), "en"), kMoCannotOpen);
    EXPECT_EQ(reader.GetErrorDescription(), "Cannot open File " + path);
}

TEST_F(MoFile, ADamagedFileIsCodeThreeAndKeepsTheTable)
{
    moFileReader reader;
    ASSERT_EQ(reader.ReadFile(write("good.mo", catalogBytes({{"Gold", "金"}})).c_str(), "ch"), kMoOk);
    std::string cut = catalogBytes({{"Ok", "确定"}, {"Coal", "煤"}});
    // The last text and its zero take 4 bytes; the other 2 come off the end of the translation
    // before it, so both translations run past the end.
    cut.resize(cut.size() - 6);
    // The three inputs are an empty file, the magic number alone and a catalog with its end
    // missing. The explicit length 4 keeps the raw bytes independent of any terminator.
    for (const std::string& bytes : {std::string(), std::string("\xDE\x12\x04\x95", 4), cut}) {
        EXPECT_EQ(reader.ReadFile(write("bad.mo", bytes).c_str(), "ch"), kMoInvalid) << bytes.size();
        EXPECT_EQ(reader.GetErrorDescription(), kInvalid);
        EXPECT_EQ(reader.GetNumStrings(), 1u);
        EXPECT_EQ(reader.Lookup("Gold"), "金");
    }
}

TEST_F(MoFile, HebrewLinesAreStoredReversedInTheirOwnOrderWithFormatsIntact)
{
    EXPECT_EQ(prepared("AB\nCD", "he"), "BA\nDC");
    EXPECT_EQ(prepared("אב\nגד", "he_IL"), "בא\nדג");
    // Plain reversal would turn "x%d y" into "y d%x" and spoil the format, so the swapped "d%" and
    // "s%" have to be put back as "%d" and "%s".
    EXPECT_EQ(prepared("x%d y\nz%s", "he"), "y %dx\n%sz");
}

TEST_F(MoFile, TheRightToLeftPathDropsEmptyLinesAndStopsAtABrokenCharacter)
{
    EXPECT_EQ(prepared("AB\n\nCD\n", "he"), "BA\nDC");
    EXPECT_EQ(prepared("\n\n", "he"), "");
    // The literal is split because a hex escape takes every hex digit after it, and "C" and "D"
    // are such digits. The broken byte ends the text here, so "CD" is lost as well.
    EXPECT_EQ(prepared("AB\xFF" "CD", "he"), "BA");
    EXPECT_EQ(prepared("AB\xE4\xBD", "he"), "BA");  // a character cut short by the end
}

TEST_F(MoFile, ArabicAndPersianAreShapedInVisualOrderAndOtherCodesStoredAsTheyAre)
{
    // BEH ALEF: initial beh joined to final alef, drawn right to left.
    EXPECT_EQ(prepared("\u0628\u0627", "ar"), "\uFE8E\uFE91");
    // PEH is only a letter for the Persian table.
    EXPECT_EQ(prepared("\u067E\u0627", "fa"), "\uFE8E\uFB58");
    // The Arabic table does not know PEH, so that letter stays unshaped and the alef beside it has
    // nothing to join.
    EXPECT_EQ(prepared("\u067E\u0627", "ar"), "\uFE8D\u067E");  // alone, alef takes its isolated form
    // Hebrew is only reversed, not shaped, so the two letters swap places but keep their code
    // points.
    EXPECT_EQ(prepared("\u0628\u0627", "he"), "\u0627\u0628");
    EXPECT_EQ(prepared("AB\n\nCD", "en"), "AB\n\nCD");
    // The single letter "h" is not enough to count as Hebrew, so the lines are left alone.
    EXPECT_EQ(prepared("AB\nCD", "h"), "AB\nCD");
}

TEST(Utf, ConvertsBetweenUtf8AndUtf16WithSurrogatePairs)
{
    const std::string text = "a\u00E9\u20AC\U0001D11E";
    const std::u16string units = UTF8to16(text.c_str());
    // U+1D11E less 0x10000 is 0xD11E. Its upper bits, 0x34, added to 0xD800 give 0xD834, and its
    // lower ten bits, 0x11E, added to 0xDC00 give 0xDD1E.
    EXPECT_EQ(units, (std::u16string{u'a', 0x00E9, 0x20AC, 0xD834, 0xDD1E}));
    EXPECT_EQ(UTF16to8(units.c_str()), text);
    EXPECT_EQ(UTF8to16(nullptr), u"");
    EXPECT_EQ(UTF16to8(nullptr), "");
    const char16_t stopsAtZero[] = {u'a', 0, u'b', 0};
    EXPECT_EQ(UTF16to8(stopsAtZero), "a");
}

TEST(Utf, DropsWhatNoValidCharacterEncodes)
{
    EXPECT_EQ(UTF8to16("a\xED\xA0\x80z"), u"az");          // an encoded surrogate
    EXPECT_EQ(UTF8to16("a\xF4\x90\x80\x80z"), u"az");      // above U+10FFFF
    EXPECT_EQ(UTF8to16("a\x80z\xFF"), u"az");              // stray and invalid bytes
    EXPECT_EQ(UTF8to16("a\xE2\x82"), u"a");                // cut short by the terminator
    // Only the unfinished sequence is dropped; the "z" that interrupts it is read again as a
    // character of its own.
    EXPECT_EQ(UTF8to16("a\xE2\x82z"), u"az");              // cut short by a plain character
    // Covers a high surrogate before a plain letter, a low one by itself and a high one right
    // before the terminator, where the converter must not read on for a partner.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, u'c', 0xD834, 0};
    EXPECT_EQ(UTF16to8(lone), "abc");
}

TEST(ReplaceStr, ReplacesEveryOccurrenceSearchingFromTheStartEachTime)
{
    std::string text = "d%x and s%y and dd%";
    // In "dd%" the second "d" moves first, giving "d%d", and the new "d%" at the front then gives
    // "%dd".
    replaceStr(text, "d%", "%d");
    replaceStr(text, "s%", "%s");
    EXPECT_EQ(text, "%dx and %sy and %dd");  // "dd%" swaps twice: the search starts over
    std::string same = "abc";
    // An empty search text matches at every position, so it has to be turned away or the loop
    // would not end.
    replaceStr(same, "", "x");
    EXPECT_EQ(same, "abc");
}

// Starting over would find an "a" in each "aa" just written and never finish, so each original "a"
// is doubled once.
TEST(ReplaceStr, EndsWhenTheReplacementContainsTheSearchedText)
{
    std::string text = "aXa";
    replaceStr(text, "a", "aa");
    EXPECT_EQ(text, "aaXaa");
}
