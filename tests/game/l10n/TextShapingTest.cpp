// Contextual Arabic and Persian letter forms, lam-alef ligatures and the direction reversal.
#include "l10n/TextShaping.h"

#include <gtest/gtest.h>

#include <string>

using namespace delvix;

namespace {

// The shaped text without its closing zero.
std::u16string shaped(int language, const std::u16string& text)
{
    // The result carries a closing zero. Checking it here holds each test that uses this helper to
    // that rule, and the expected values can leave the zero out.
    std::u16string out = convertLanguage(language, text);
    EXPECT_FALSE(out.empty());
    EXPECT_EQ(out.back(), u'\0');
    out.pop_back();
    return out;
}

constexpr char16_t kBeh = 0x0628;
constexpr char16_t kAlef = 0x0627;
constexpr char16_t kLam = 0x0644;
constexpr char16_t kFatha = 0x064E;
constexpr char16_t kTatweel = 0x0640;

} // namespace

TEST(ConvertLanguage, ChoosesEachLettersFormFromItsNeighbours)
{
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    // Beh has four forms: 0xFE8F alone, 0xFE90 joined to the letter before, 0xFE91 joined to the
    // one after and 0xFE92 joined on both sides. Three in a row therefore give 0xFE91, 0xFE92,
    // 0xFE90.
    const Case cases[] = {
        {{kBeh}, {0xFE8F}},
        {{kBeh, kAlef}, {0xFE91, 0xFE8E}},
        {{kAlef, kBeh}, {0xFE8D, 0xFE8F}},  // alef never joins forward
        {{kBeh, kBeh, kBeh}, {0xFE91, 0xFE92, 0xFE90}},
        {{kBeh, kFatha, kBeh}, {0xFE91, kFatha, 0xFE90}},  // a mark does not break the join
        {{kBeh, kTatweel}, {0xFE91, kTatweel}},
        {{kBeh, kBeh, kTatweel}, {0xFE91, 0xFE92, kTatweel}},
        {{0x0621, kBeh}, {0xFE80, 0xFE8F}},  // hamza joins nothing
        {{kBeh, u' ', kBeh}, {0xFE8F, u' ', 0xFE8F}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shaped(kShapeArabic, c.text), c.expected);
    }
}

TEST(ConvertLanguage, JoinsLamAndAlefIntoOneLigature)
{
    // The ligature joins backward only, as alef does: after beh it turns from 0xFEFB to 0xFEFC,
    // while a beh behind it stays in its lone form 0xFE8F.
    EXPECT_EQ(shaped(kShapeArabic, {kLam, kAlef}), (std::u16string{0xFEFB}));
    EXPECT_EQ(shaped(kShapeArabic, {kBeh, kLam, kAlef}), (std::u16string{0xFE91, 0xFEFC}));
    EXPECT_EQ(shaped(kShapeArabic, {kLam, 0x0622, kBeh}), (std::u16string{0xFEF5, 0xFE8F}));
    EXPECT_EQ(shaped(kShapeArabic, {kLam, kBeh}), (std::u16string{0xFEDF, 0xFE90}));
}

TEST(ConvertLanguage, PersianLettersAreKnownOnlyToThePersianTable)
{
    const std::u16string pehAlef{0x067E, kAlef};
    EXPECT_EQ(shaped(kShapePersian, pehAlef), (std::u16string{0xFB58, 0xFE8E}));
    // A letter the table lacks passes unchanged and joins nothing, so the alef after it is 0xFE8D,
    // not 0xFE8E.
    EXPECT_EQ(shaped(kShapeArabic, pehAlef), (std::u16string{0x067E, 0xFE8D}));
    EXPECT_EQ(convertPersian(pehAlef), convertLanguage(kShapePersian, pehAlef));
    EXPECT_EQ(convertArabic(pehAlef), convertLanguage(kShapeArabic, pehAlef));
    EXPECT_EQ(shaped(7, {kBeh, kAlef}), (std::u16string{kBeh, kAlef}));
}

TEST(ConvertLanguage, PassesLatinDigitsAndPunctuationAndStopsAtTheFirstZero)
{
    EXPECT_EQ(shaped(kShapeArabic, u"Gold 42, %d!"), u"Gold 42, %d!");
    // Braces keep the zero inside the string, where a literal would end at it. The beh behind it
    // is neither output nor counted as a neighbour.
    const std::u16string withZero{kBeh, 0, kBeh};
    EXPECT_EQ(shaped(kShapeArabic, withZero), (std::u16string{0xFE8F}));
}

TEST(ChangeStringDirection, ReversesUpToTheFirstZeroAndEndsWithOne)
{
    EXPECT_EQ(changeStringDirection(u""), (std::u16string{0}));
    EXPECT_EQ(changeStringDirection(u"abc"), (std::u16string{u'c', u'b', u'a', 0}));
    const std::u16string withZero{u'a', u'b', 0, u'c'};
    EXPECT_EQ(changeStringDirection(withZero), (std::u16string{u'b', u'a', 0}));
    // The second pass stops at the zero the first one added, so only one closing zero remains.
    EXPECT_EQ(changeStringDirection(changeStringDirection(u"xyz")), (std::u16string{u'x', u'y', u'z', 0}));
}
