// The language table and switching: catalogs loaded per row, the choice kept in the profile,
// stepping through the rows, the button pictures, the placeholder helpers, the start-up
// language and the game's messages drawn in the current language's font.
#include "l10n/LanguageUtil.h"

#include "app/AppDelegate.h"
#include "app/GameOptions.h"
#include "app/ScoreUtil.h"
#include "l10n/moFileReader.h"
#include "world/catalog/OreTable.h"

#include "game/l10n/MoCatalogBytes.h"
#include "game/play/PlayFixture.h"
#include "game/scene/GameSceneFixture.h"
#include "game/support/ByteBuffer.h"

#include "stage/base/Log.h"
#include "stage/files/FileUtils.h"
#include "stage/scene/SpriteFrameCache.h"
#include "stage/ui/FontCache.h"
#include "stage/ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace delvix;
using testmo::catalogBytes;

namespace {

// Checks that choosing a language changes the loaded catalog, the saved index and the font
// settings together, first on two tiny catalogs in a scratch folder, then on the built assets, the
// application start and a running game. A load goes from a row of the language table through its
// catalog file into one shared reader, and the row's index goes on into the profile. The language
// object, the reader, the profile and the run's options outlive a single case, so each fixture
// clears the reader and the language when a case ends. Look-ups here go to that same shared
// reader.
moFileLib::moFileReaderSingleton& catalog() { return *moFileLib::moFileReaderSingleton::GetInstance(); }

/// Each case starts with no language loaded, an empty catalog reader, and its own asset and
/// data folders; the asset folder holds two small catalogs written by the case.
class LanguageSwitch : public testbytes::ScratchDir {
protected:
    // The order matters: the base set-up comes before dir_ is used, and the asset and data folders
    // are in place before the profile and the language are reset. What the next instance() call
    // creates then starts from this case's own data folder, not from settings an earlier case
    // saved.
    void SetUp() override
    {
        ScratchDir::SetUp();
        std::filesystem::create_directories(dir_ / "assets" / "lng");
        std::filesystem::create_directories(dir_ / "data");
        writeCatalog("lng/zh_Ch.mo", {{"Ok", "确定"}, {"Gold", "金"}});
        writeCatalog("lng/en.mo", {{"Ok", "Okay"}});
        auto& files = stage::FileUtils::instance();
        files.setAssetRoots({(dir_ / "assets").string()});
        files.setWritablePath((dir_ / "data").string());
        // The sink captures this fixture, so it must not outlive the case; TearDown replaces it
        // with an empty one.
        stage::setLogSink([this](const std::string& line) { log_.push_back(line); });
        ScoreUtil::resetInstance();
        LanguageUtil::resetInstance();
        catalog().ClearTable();
    }

    void TearDown() override
    {
        catalog().ClearTable();
        LanguageUtil::resetInstance();
        ScoreUtil::resetInstance();
        // The options are shared by the whole test program, and the restart case counts on "ch"
        // without setting it.
        GameOptions::instance().language = "ch";
        stage::setLogSink({});
        ScratchDir::TearDown();
    }

    // Truncating lets a case overwrite a catalog that SetUp wrote. The temporary stream closes at
    // the end of the statement, so the file is complete before a load reads it.
    void writeCatalog(const std::string& name, const std::vector<testmo::Entry>& entries)
    {
        std::ofstream(dir_ / "assets" / name, std::ios::binary | std::ios::trunc) << catalogBytes(entries);
    }

    std::filesystem::path settingsFile() const { return dir_ / "data" / "settings.cfg"; }
    /// The language index as the settings file holds it.
    std::int32_t storedIndex() const { return testbytes::getI32(testbytes::readAll(settingsFile()), 3132); }

    // Lines pile up over the whole case and are not cleared between steps, so a match may come
    // from an earlier load.
    bool logged(const std::string& part) const
    {
        return std::any_of(log_.begin(), log_.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    LanguageUtil& language() { return LanguageUtil::instance(); }

    std::vector<std::string> log_;
};

} // namespace

TEST_F(LanguageSwitch, NothingIsLoadedUntilAskedAndTheChineseRowIsCurrent)
{
    // An index of -1 means that no row has been loaded, although the getters below already answer
    // for row 0. Only the index tells the two states apart.
    EXPECT_EQ(language().getCurrIndex(), -1);
    EXPECT_EQ(language().getCurrLngCode(), "ch");
    EXPECT_EQ(language().getCurrTTFFontName(), "") << "the system font";
    EXPECT_FLOAT_EQ(language().getCurrFontScale(), 0.9F);
    EXPECT_EQ(catalog().GetNumStrings(), 0U);
    EXPECT_EQ(catalog().Lookup("Ok"), "Ok");
}

// Chinese is row 0 and English row 1. The index is checked in the language object, in the profile
// in memory and in the settings file, which shows that a load saves by itself without a separate
// save call.
TEST_F(LanguageSwitch, LoadingARowReadsItsCatalogAndStoresItsIndexInTheSavedProfile)
{
    language().loadLanguage("en");
    EXPECT_EQ(language().getCurrIndex(), 1);
    EXPECT_EQ(language().getCurrLngCode(), "en");
    EXPECT_EQ(language().getCurrLngName(), "English");
    EXPECT_EQ(language().getCurrLngNameNative(), "English");
    EXPECT_EQ(language().getCurrTTFFontName(), "fonts/Cartwheel.ttf");
    EXPECT_EQ(language().getCurrSpriteName(), "obj_flag_en.png");
    EXPECT_FLOAT_EQ(language().getCurrFontScale(), 1.0F);
    EXPECT_EQ(catalog().Lookup("Ok"), "Okay");
    EXPECT_EQ(ScoreUtil::instance().record().languageIndex, 1);
    EXPECT_EQ(storedIndex(), 1);

    language().loadLanguage("ch");
    EXPECT_EQ(language().getCurrIndex(), 0);
    EXPECT_EQ(language().getCurrLngName(), "Chinese simpl");
    EXPECT_EQ(language().getCurrSpriteName(), "obj_flag_zh.png");
    EXPECT_EQ(catalog().Lookup("Ok"), "确定");
    EXPECT_EQ(catalog().Lookup("Gold"), "金");
    EXPECT_EQ(storedIndex(), 0);

    // The English catalog has no "Gold" entry. Reading a catalog adds to the reader's table, so
    // without the clearing this look-up would still give the Chinese text.
    language().loadLanguage("en");
    EXPECT_EQ(catalog().Lookup("Gold"), "Gold") << "the previous catalog is emptied first";
}

// A load of the current language is skipped, so row 0 must not count as loaded while the index is
// still -1; otherwise Chinese could never be the first language read.
TEST_F(LanguageSwitch, TheFirstRowLoadsEvenThoughItIsCurrentBeforeAnyLoad)
{
    language().loadLanguage("ch");
    EXPECT_EQ(language().getCurrIndex(), 0);
    EXPECT_EQ(catalog().Lookup("Ok"), "确定");
    EXPECT_EQ(storedIndex(), 0);
}

TEST_F(LanguageSwitch, LoadingTheCurrentLanguageAgainNeitherReloadsNorSaves)
{
    language().loadLanguage("en");
    // With the catalog rewritten and the settings file gone, a reload would show "Changed" and a
    // save would bring the file back. Both ways of asking for English, by code and by index 1,
    // have to leave these traces absent.
    writeCatalog("lng/en.mo", {{"Ok", "Changed"}});
    std::filesystem::remove(settingsFile());

    language().loadLanguage("en");
    language().loadLanguage(1);
    EXPECT_EQ(catalog().Lookup("Ok"), "Okay");
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(LanguageSwitch, AnIndexOutsideTheTableOrAnUnknownCodeDoesNothing)
{
    language().loadLanguage("en");
    // The table has rows 0 and 1, so -1 and 2 are the nearest indices outside it on either side.
    for (const int index : {-1, 2, 100})
        language().loadLanguage(index);
    // Codes match whole and by case: "e" is too short, "enx" too long and "EN" differs in case. An
    // unknown code is logged in quotes.
    for (const char* code : {"fr", "", "e", "enx", "EN"})
        language().loadLanguage(code);
    EXPECT_EQ(language().getCurrLngCode(), "en");
    EXPECT_EQ(catalog().Lookup("Ok"), "Okay");
    EXPECT_EQ(storedIndex(), 1);
    EXPECT_TRUE(logged("'fr'"));

    // Both valid indices still load after the refused calls.
    language().loadLanguage(0);
    EXPECT_EQ(language().getCurrLngCode(), "ch");
    language().loadLanguage(1);
    EXPECT_EQ(language().getCurrLngCode(), "en");
}

// With two rows, next goes 0 to 1 and then wraps to 0, while previous wraps from 0 to 1 and then
// goes down to 0. Each step is a full load, so the catalog and the stored index move with it.
TEST_F(LanguageSwitch, NextAndPreviousStepThroughTheRowsAndWrapAround)
{
    // Stepping starts from row 0 although the index is -1, so the first step lands on 1; counting
    // from -1 would give 0.
    language().loadNextLanguage();
    EXPECT_EQ(language().getCurrLngCode(), "en") << "the Chinese row is current before any load";
    language().loadNextLanguage();
    EXPECT_EQ(language().getCurrLngCode(), "ch");
    EXPECT_EQ(catalog().Lookup("Ok"), "确定");
    language().loadPrevLanguage();
    EXPECT_EQ(language().getCurrLngCode(), "en");
    EXPECT_EQ(catalog().Lookup("Ok"), "Okay");
    EXPECT_EQ(storedIndex(), 1);
    language().loadPrevLanguage();
    EXPECT_EQ(language().getCurrLngCode(), "ch");
    EXPECT_EQ(storedIndex(), 0);
}

TEST_F(LanguageSwitch, AMissingCatalogLeavesTheTextsInEnglishAndIsLoggedButTheSwitchIsKept)
{
    language().loadLanguage("en");
    std::filesystem::remove(dir_ / "assets" / "lng" / "zh_Ch.mo");

    // The table is emptied before the read fails, so the English texts of the previous catalog do
    // not linger, and the new index is kept and saved all the same.
    language().loadLanguage("ch");
    EXPECT_EQ(language().getCurrLngCode(), "ch");
    EXPECT_EQ(catalog().GetNumStrings(), 0U);
    EXPECT_EQ(catalog().Lookup("Ok"), "Ok");
    EXPECT_EQ(storedIndex(), 0);
    // This path logs a missing catalog with the same code 3 as a damaged one, whereas
    // moFileReader::ReadFile returns kMoCannotOpen for a missing file.
    EXPECT_TRUE(logged("ERROR moReadMoFile Error code 3"));
    EXPECT_TRUE(logged("lng/zh_Ch.mo"));
}

TEST_F(LanguageSwitch, ADamagedCatalogIsLoggedWithItsPathAndShowsEnglish)
{
    std::string bytes = catalogBytes({{"Ok", "Okay"}});
    // The catalog is 52 bytes long, with "Okay" at offset 47. Cut to 49 bytes it holds only "Ok"
    // of that text, while the descriptor still claims 4 bytes up to offset 51. Dropping just the
    // final zero byte would not do, as such a catalog still loads.
    bytes.resize(bytes.size() - 3);  // the last string runs past the end
    std::ofstream(dir_ / "assets" / "lng" / "en.mo", std::ios::binary | std::ios::trunc) << bytes;

    language().loadLanguage("en");
    EXPECT_EQ(language().getCurrLngCode(), "en");
    EXPECT_EQ(catalog().Lookup("Ok"), "Ok");
    EXPECT_TRUE(logged("ERROR moReadMoFile Error code 3"));
    EXPECT_TRUE(logged((dir_ / "assets" / "lng" / "en.mo").string()));
}

TEST_F(LanguageSwitch, TheProfileKeepsTheChoiceAcrossARestartButTheStartUpLanguageWins)
{
    language().loadLanguage("en");
    // Dropping the profile object stands in for a restart: the next instance() has to get the
    // index 1 back from the settings file.
    ScoreUtil::resetInstance();
    EXPECT_EQ(ScoreUtil::instance().record().languageIndex, 1);

    LanguageUtil::resetInstance();
    // The language comes from the run's options, here "ch", and not from the stored index 1.
    // Loading it then overwrites the stored index with 0.
    language().loadCurrLanguage();
    EXPECT_EQ(language().getCurrLngCode(), "ch");
    EXPECT_EQ(ScoreUtil::instance().record().languageIndex, 0);
    // A second restart shows that the 0 reached the disk and not only the record in memory.
    ScoreUtil::resetInstance();
    EXPECT_EQ(ScoreUtil::instance().record().languageIndex, 0);
}

TEST_F(LanguageSwitch, TheStartUpLanguageIsTheOneTheRunWasGiven)
{
    GameOptions::instance().language = "en";
    language().loadCurrLanguage();
    EXPECT_EQ(language().getCurrLngCode(), "en");
    EXPECT_EQ(catalog().Lookup("Ok"), "Okay");

    // Without this reset English would stay loaded at index 1, and the check for -1 below could
    // not show that "xx" loaded nothing.
    LanguageUtil::resetInstance();
    GameOptions::instance().language = "xx";
    language().loadCurrLanguage();
    EXPECT_EQ(language().getCurrIndex(), -1) << "an unknown code loads nothing";
    EXPECT_TRUE(logged("'xx'"));
}

TEST_F(LanguageSwitch, OnlyEnglishHasButtonPicturesWithTheirCaptionDrawnIn)
{
    const char* const keys[] = {"btnYes", "btnNo",  "btnContinue", "btnNewGame", "btnMenu",
                                "btnMap", "btnSave", "btnUse",     "btnBuy",     "btnCredits"};
    // A null result is the normal answer for a language without pictures, so callers must be ready
    // for it with every key.
    language().loadLanguage("ch");
    for (const char* key : keys)
        EXPECT_EQ(language().getImage(key), nullptr) << key;

    language().loadLanguage("en");
    const LanguageImage* image = language().getImage("btnContinue");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->image, "images/mainmenu/btn_continue.png");
    ASSERT_NE(language().getImage("btnMenu"), nullptr);
    // The key and the file name need not agree: "btnMenu" leads to a picture called
    // btn_exitToMenu.
    EXPECT_EQ(language().getImage("btnMenu")->image, "images/mainmenu/btn_exitToMenu.png");
    for (const char* key : keys)
        EXPECT_NE(language().getImage(key), nullptr) << key;
    // Keys match exactly, so an unknown key, one in the wrong case and an empty one give null even
    // in English.
    EXPECT_EQ(language().getImage("btnExit"), nullptr);
    EXPECT_EQ(language().getImage("btnyes"), nullptr);
    EXPECT_EQ(language().getImage(""), nullptr);
}

// Runs on the built assets without the scratch fixture, so a row naming a file that was not built
// fails here and not in the game.
TEST(LanguageTable, EveryRowsCatalogFontAndFlagLoadFromTheBuiltAssets)
{
    ASSERT_FALSE(scenetest::assetDir().empty()) << "DELVIX_ASSETS names the built assets";
    auto& files = stage::FileUtils::instance();
    files.setAssetRoots({scenetest::assetDir()});
    auto& frames = stage::SpriteFrameCache::instance();
    // The flag frames must be in the cache before the loop can look them up by name.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("images/options/flags0.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("images/options/flags1.plist"));
    for (const LanguageSettings& row : kLanguageTable) {
        SCOPED_TRACE(std::string(row.code));
        // The pointer difference is the row's position in the table. The profile stores this index
        // and stepping moves along it, so ids must run 0, 1 and on without a gap.
        EXPECT_EQ(row.id, &row - kLanguageTable.data()) << "ids are the cycling order";
        const auto bytes = files.readText(std::string(row.catalog));
        ASSERT_TRUE(bytes.has_value());
        // A new reader for each row keeps the counts apart, since loads into one reader add up,
        // and leaves the shared reader untouched.
        moFileLib::moFileReader reader;
        EXPECT_EQ(reader.ReadString(*bytes, std::string(row.code).c_str()), moFileLib::kMoOk);
        // The lower bound catches a catalog that parses well but holds next to nothing.
        EXPECT_GT(reader.GetNumStrings(), 100U);
        std::string error;
        EXPECT_NE(stage::FontCache::instance().ttf(std::string(row.ttfFont), 20, &error), nullptr) << error;
        EXPECT_NE(frames.getSpriteFrameByName(std::string(row.sprite)), nullptr);
    }
}

// Digits are spelled out only when the format holds {HB} and a %d was filled in; then the first
// {PROC_D} takes the words, each followed by a semicolon. With 12, "{HB}%d {PROC_D} {PROC_D}"
// becomes "{HB}12 one;two; {PROC_D}". A minus sign stays as it is, so -7 reads "-seven;".
TEST(LanguagePlaceholders, NumbersGoInPlaceOfTheFirstPercentDAndAreSpelledForHbFormats)
{
    struct Case {
        const char* format;
        std::int32_t n;
        const char* filled;
    };
    const Case cases[] = {
        {"You have earned $%d", 12, "You have earned $12"},
        {"%d and %d", 12, "12 and %d"},
        {"{PROC_D} %d {PROC_D}", 12, "{PROC_D} 12 {PROC_D}"},
        {"{HB}%d {PROC_D} {PROC_D}", 12, "{HB}12 one;two; {PROC_D}"},
        {"{HB}%d={PROC_D}", 305, "{HB}305=three;zero;five;"},
        {"{HB}%d={PROC_D}", -7, "{HB}-7=-seven;"},
        {"{HB}%d={PROC_D}", 1234567890, "{HB}1234567890=one;two;three;four;five;six;seven;eight;nine;zero;"},
        {"{HB} without a number {PROC_D}", 12, "{HB} without a number {PROC_D}"},
        {"no placeholder", 12, "no placeholder"},
        {"", 5, ""},
        {"%d%%", 0, "0%%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageUtil::hbReplaceInt(c.format, c.n), c.filled) << c.format << " with " << c.n;
}

// The value is split at its first {HB}: the head goes to %s and the tail to the first {PROC_S},
// the latter only in a format that holds {HB} itself. From "a{HB}b{HB}c" the head is "a" and the
// tail "b{HB}c". A value without a tail empties {PROC_S}, so "Gold" gives "{HB}Gold/".
TEST(LanguagePlaceholders, NamesGoInPlaceOfTheFirstPercentSAndTheirHbTailInPlaceOfProcS)
{
    struct Case {
        const char* format;
        const char* value;
        const char* filled;
    };
    const Case cases[] = {
        {"You found %s!", "Gold", "You found Gold!"},
        {"%s and %s", "Gold", "Gold and %s"},
        {"You found %s!", "Gold{HB}ignored", "You found Gold!"},
        {"{HB}%s is {PROC_S}.", "Gold{HB}shiny", "{HB}Gold is shiny."},
        {"{HB}%s is {PROC_S} {PROC_S}", "a{HB}b{HB}c", "{HB}a is b{HB}c {PROC_S}"},
        {"{HB}%s/{PROC_S}", "Gold", "{HB}Gold/"},
        {"{PROC_S} without a marker", "x{HB}y", "{PROC_S} without a marker"},
        {"no placeholder", "Gold", "no placeholder"},
        {"", "Gold", ""},
        {"%s", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageUtil::hbReplaceString(c.format, c.value), c.filled) << c.format << " with " << c.value;
}

// The two helpers are chained, the second working on the first one's result. The dollar sign is
// plain text of the format; only the %d after it is replaced.
TEST(LanguagePlaceholders, TheDiscoveryMessageTakesTheNameThenTheWorth)
{
    const std::string named = LanguageUtil::hbReplaceString("你发现了%s，价值 $%d！", "红宝石");
    EXPECT_EQ(LanguageUtil::hbReplaceInt(named, 40), "你发现了红宝石，价值 $40！");
}

// An empty search text is found at position 0, so "abc" becomes ">abc". An empty replacement
// deletes the match, and a text without a match stays as it is.
TEST(ScoreUtilText, ReplaceFirstChangesOnlyTheFirstOccurrenceAndPutsAnEmptyFromInFront)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b-c"},
        {"abc", "x", "+", "abc"},
        {"abc", "", ">", ">abc"},
        {"abcabc", "abc", "", "abc"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ScoreUtil::replaceFirstString(text, c.from, c.to);
        EXPECT_EQ(text, c.result) << c.text << " " << c.from << " " << c.to;
    }
}

// For "aaaa" with "aa" to "a" the passes give "aaa", "aa" and "a". With "-" to "--" such restarts
// would find their own output forever, so there each original match is replaced just once. An
// empty search text changes nothing here, unlike in replaceFirstString.
TEST(ScoreUtilText, ReplaceAllChangesEveryOccurrenceAndEndsWhenToHoldsFrom)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"aaaa", "aa", "a", "a"},  // each pass searches again from the start
        {"a-b", "-", "--", "a--b"},
        {"abc", "", "x", "abc"},
        {"305", "3", "three;", "three;05"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ScoreUtil::replaceAllStrings(text, c.from, c.to);
        EXPECT_EQ(text, c.result) << c.text << " " << c.from << " " << c.to;
    }
}

namespace {

/// The application started against the built assets, as the desktop program starts it.
class LanguageStartUp : public scenetest::GameSceneTest {
protected:
    // Language and catalog are emptied after the base set-up, so whatever a case finds loaded was
    // put there by the application's own start.
    void SetUp() override
    {
        GameSceneTest::SetUp();
        LanguageUtil::resetInstance();
        catalog().ClearTable();
    }
    void TearDown() override
    {
        catalog().ClearTable();
        LanguageUtil::resetInstance();
        GameOptions::instance().language = "ch";
        GameSceneTest::TearDown();
    }
};

} // namespace

// The start-up order is what counts: ore names are taken from the catalog while the game is set
// up, so a language loaded later would leave them in English.
TEST_F(LanguageStartUp, TheStartUpLanguageIsLoadedBeforeTheFirstSceneIsBuilt)
{
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(LanguageUtil::instance().getCurrLngCode(), "ch");
    EXPECT_EQ(profile().record().languageIndex, 0);
    const std::string ruby = catalog().Lookup("Ruby");
    // If the catalog had no entry, the look-up would return "Ruby" itself and the next check would
    // pass on an untranslated name.
    EXPECT_NE(ruby, "Ruby");
    EXPECT_EQ(OreTable::instance().name(tile::kRuby), ruby) << "the game set-up translated with it";
}

TEST_F(LanguageStartUp, AnotherStartUpLanguageComesFromTheRunsOptions)
{
    // The option has to be set before the application starts, because the language is read from it
    // during the launch.
    GameOptions::instance().language = "en";
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(LanguageUtil::instance().getCurrLngCode(), "en");
    EXPECT_EQ(profile().record().languageIndex, 1);
    // The English catalog is more than a copy of its keys: here it drops the "a" and adds a dollar
    // sign, so English needs a load too.
    EXPECT_EQ(catalog().Lookup("You have discovered a %s worth %d!"), "You have discovered %s worth $%d!");
}

namespace {

/// A game built after Chinese was chosen, the miner in a tunnel with earth all around.
class LanguageInPlay : public playtest::PlayTest {
protected:
    static constexpr int kX = 50;
    static constexpr int kY = 60;

    void SetUp() override
    {
        PlayTest::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so this one must
        // check for it and stop by itself.
        if (HasFatalFailure())
            return;
        // The language comes before the scene, since the ore names are fixed when the game is set
        // up.
        LanguageUtil::instance().loadLanguage("ch");
        stage::Stage::instance().runWithScene(DelvixGame::scene());
        step(1);
        game_ = tmpGame();
        ASSERT_NE(game_, nullptr);
        // Columns 47 to 51 each get five cells from row 58 on. The third one, on row 60, is 13 in
        // column 50, where the miner is placed, and 2 elsewhere. The cells at 49 and 48 that the
        // case digs are thus inside the filled block.
        for (int x = kX - 3; x <= kX + 1; ++x)
            setColumn(x, kY - 2, {2, 2, x == kX ? 13 : 2, 2, 2});
        placeMiner(kX, kY);
    }

    void TearDown() override
    {
        catalog().ClearTable();
        LanguageUtil::resetInstance();
        PlayTest::TearDown();
    }

    // Null comes back both when no child has the tag and when the child is not a label, so callers
    // assert before using it.
    stage::Label* messageLabel() const { return dynamic_cast<stage::Label*>(game_->getChildByTag(80)); }
};

} // namespace

TEST_F(LanguageInPlay, ADiscoveryIsAnnouncedInChineseInTheSystemFontAtTheChineseScale)
{
    game_->setGID(tile::kRuby, kX - 1, kY, "game");
    game_->processTileDig(kX - 1, kY, true);

    const stage::Label* label = messageLabel();
    ASSERT_NE(label, nullptr);
    const std::string ruby = catalog().Lookup("Ruby");
    ASSERT_NE(ruby, "Ruby");
    EXPECT_EQ(label->getString(), "你发现了" + ruby + "，价值 $40！");
    EXPECT_FLOAT_EQ(label->getFontSize(), 27) << "30 points times 0.9";
    // The font is judged by the size it gives the text. Two labels with the same text and point
    // size are built, one in each font; the message must match the first and differ from the
    // second, which also proves that the sizes can tell the fonts apart.
    const auto inSystemFont = stage::Label::createWithTTF(label->getString(), "", 27);
    const auto inEnglishFont = stage::Label::createWithTTF(label->getString(), "fonts/Cartwheel.ttf", 27);
    EXPECT_EQ(label->getContentSize(), inSystemFont->getContentSize());
    EXPECT_NE(label->getContentSize(), inEnglishFont->getContentSize());

    // Switching in a running game changes the sentence and the scale at once, from 27 to 30
    // points, without a new scene.
    LanguageUtil::instance().loadLanguage("en");
    game_->setGID(tile::kPlatinum, kX - 2, kY, "game");
    game_->processTileDig(kX - 2, kY, true);
    // The label is looked up again, as the second message need not be in the same object as the
    // first.
    label = messageLabel();
    ASSERT_NE(label, nullptr);
    // The ore names stay those of the game's set-up until a new game scene is built.
    EXPECT_EQ(label->getString(), "You have discovered " + OreTable::instance().name(tile::kPlatinum) + " worth $500!");
    EXPECT_FLOAT_EQ(label->getFontSize(), 30);
}
