// Letter-form tables and the contextual shaping of Arabic and Persian text.
#include "l10n/TextShaping.h"

#include <array>
#include <cstddef>
#include <span>

namespace delvix {

namespace {

/// A letter and its presentation forms; 0 where a form does not exist.
struct LetterForms {
    char16_t base;
    char16_t isolated;
    // A nonzero initial or medial form also tells convertLanguage that the letter joins to the one
    // after it; alef and dal have neither and so break the join.
    char16_t initial;
    char16_t medial;
    // A nonzero medial or final form tells that the letter accepts a join from the one before it;
    // hamza has neither.
    char16_t final;
};

constexpr char16_t kTatweel = 0x0640;
constexpr char16_t kLam = 0x0644;

// The Arabic letters, then the six Persian ones; the Arabic table is the first 37 rows.
constexpr std::array<LetterForms, 43> kLetters{{
    {0x0621, 0xFE80, 0, 0, 0},                // hamza
    {0x0622, 0xFE81, 0, 0, 0xFE82},           // alef with madda above
    {0x0623, 0xFE83, 0, 0, 0xFE84},           // alef with hamza above
    {0x0624, 0xFE85, 0, 0, 0xFE86},           // waw with hamza above
    {0x0625, 0xFE87, 0, 0, 0xFE88},           // alef with hamza below
    {0x0626, 0xFE89, 0xFE8B, 0xFE8C, 0xFE8A}, // yeh with hamza above
    {0x0627, 0xFE8D, 0, 0, 0xFE8E},           // alef
    {0x0628, 0xFE8F, 0xFE91, 0xFE92, 0xFE90}, // beh
    {0x0629, 0xFE93, 0, 0, 0xFE94},           // teh marbuta
    {0x062A, 0xFE95, 0xFE97, 0xFE98, 0xFE96}, // teh
    {0x062B, 0xFE99, 0xFE9B, 0xFE9C, 0xFE9A}, // theh
    {0x062C, 0xFE9D, 0xFE9F, 0xFEA0, 0xFE9E}, // jeem
    {0x062D, 0xFEA1, 0xFEA3, 0xFEA4, 0xFEA2}, // hah
    {0x062E, 0xFEA5, 0xFEA7, 0xFEA8, 0xFEA6}, // khah
    {0x062F, 0xFEA9, 0, 0, 0xFEAA},           // dal
    {0x0630, 0xFEAB, 0, 0, 0xFEAC},           // thal
    {0x0631, 0xFEAD, 0, 0, 0xFEAE},           // reh
    {0x0632, 0xFEAF, 0, 0, 0xFEB0},           // zain
    {0x0633, 0xFEB1, 0xFEB3, 0xFEB4, 0xFEB2}, // seen
    {0x0634, 0xFEB5, 0xFEB7, 0xFEB8, 0xFEB6}, // sheen
    {0x0635, 0xFEB9, 0xFEBB, 0xFEBC, 0xFEBA}, // sad
    {0x0636, 0xFEBD, 0xFEBF, 0xFEC0, 0xFEBE}, // dad
    {0x0637, 0xFEC1, 0xFEC3, 0xFEC4, 0xFEC2}, // tah
    {0x0638, 0xFEC5, 0xFEC7, 0xFEC8, 0xFEC6}, // zah
    {0x0639, 0xFEC9, 0xFECB, 0xFECC, 0xFECA}, // ain
    {0x063A, 0xFECD, 0xFECF, 0xFED0, 0xFECE}, // ghain
    {0x0640, 0x0640, 0, 0, 0},                // tatweel
    {0x0641, 0xFED1, 0xFED3, 0xFED4, 0xFED2}, // feh
    {0x0642, 0xFED5, 0xFED7, 0xFED8, 0xFED6}, // qaf
    {0x0643, 0xFED9, 0xFEDB, 0xFEDC, 0xFEDA}, // kaf
    {0x0644, 0xFEDD, 0xFEDF, 0xFEE0, 0xFEDE}, // lam
    {0x0645, 0xFEE1, 0xFEE3, 0xFEE4, 0xFEE2}, // meem
    {0x0646, 0xFEE5, 0xFEE7, 0xFEE8, 0xFEE6}, // noon
    {0x0647, 0xFEE9, 0xFEEB, 0xFEEC, 0xFEEA}, // heh
    {0x0648, 0xFEED, 0, 0, 0xFEEE},           // waw
    {0x0649, 0xFEEF, 0, 0, 0xFEF0},           // alef maksura
    {0x064A, 0xFEF1, 0xFEF3, 0xFEF4, 0xFEF2}, // yeh
    {0x067E, 0xFB56, 0xFB58, 0xFB59, 0xFB57}, // peh
    {0x0686, 0xFB7A, 0xFB7C, 0xFB7D, 0xFB7B}, // tcheh
    {0x0698, 0xFB8A, 0, 0, 0xFB8B},           // jeh
    {0x06AF, 0xFB92, 0xFB94, 0xFB95, 0xFB93}, // gaf
    {0x06A9, 0xFB8E, 0xFB90, 0xFB91, 0xFB8F}, // keheh
    {0x06CC, 0xFBFC, 0xFBFE, 0xFBFF, 0xFBFD}, // farsi yeh
}};
// tableOf cuts the Arabic table here, so a new Arabic letter must go before the Persian rows and
// raise this count.
constexpr std::size_t kArabicRows = 37;

/// Marks that sit on a letter without breaking its joins.
constexpr std::array<char16_t, 39> kTransparent{
    0x0610, 0x0612, 0x0613, 0x0614, 0x0615, 0x064B, 0x064C, 0x064D, 0x064E, 0x064F,
    0x0650, 0x0651, 0x0652, 0x0653, 0x0654, 0x0655, 0x0656, 0x0657, 0x0658, 0x0670,
    0x06D6, 0x06D7, 0x06D8, 0x06D9, 0x06DA, 0x06DB, 0x06DC, 0x06DF, 0x06E0, 0x06E1,
    0x06E2, 0x06E3, 0x06E4, 0x06E7, 0x06E8, 0x06EA, 0x06EB, 0x06EC, 0x06ED,
};

/// Lam followed by an alef kind: the ligature alone and after a joining letter.
struct LamAlef {
    char16_t alef;
    char16_t isolated;
    char16_t final;
};
constexpr std::array<LamAlef, 4> kLamAlef{{
    {0x0622, 0xFEF5, 0xFEF6},
    {0x0623, 0xFEF7, 0xFEF8},
    {0x0625, 0xFEF9, 0xFEFA},
    {0x0627, 0xFEFB, 0xFEFC},
}};

// The result views the static table, so row pointers taken from it stay valid. Under kShapeArabic
// a Persian letter such as peh is not found: it is copied as it is and breaks the joins of its
// neighbours.
std::span<const LetterForms> tableOf(int language)
{
    if (language == kShapeArabic) {
        return std::span(kLetters).first(kArabicRows);
    }
    if (language == kShapePersian) {
        return kLetters;
    }
    return {};
}

const LetterForms* findLetter(std::span<const LetterForms> table, char16_t c)
{
    for (const LetterForms& row : table) {
        if (row.base == c) {
            return &row;
        }
    }
    return nullptr;
}

bool isTransparent(char16_t c)
{
    for (char16_t mark : kTransparent) {
        if (mark == c) {
            return true;
        }
    }
    return false;
}

std::u16string_view untilZero(std::u16string_view text)
{
    return text.substr(0, text.find(u'\0'));
}

} // namespace

std::u16string changeStringDirection(std::u16string_view text)
{
    const std::u16string_view chars = untilZero(text);
    std::u16string out(chars.rbegin(), chars.rend());
    // The zero counts in the result's size. Both conversions cut their input at the first zero, so
    // a result can be passed on to the next one without zeros piling up or the old one moving to
    // the front.
    out.push_back(u'\0');
    return out;
}

// Forms are chosen by looking at the input characters, not at the output, so a letter already
// replaced still counts as a neighbour of the next one.
std::u16string convertLanguage(int language, std::u16string_view text)
{
    const std::span<const LetterForms> table = tableOf(language);
    const std::u16string_view chars = untilZero(text);
    const std::size_t n = chars.size();
    std::u16string out;
    // A ligature shrinks the text and nothing lengthens it, so n characters and the zero are the
    // upper limit.
    out.reserve(n + 1);

    for (std::size_t m = 0; m < n; ++m) {
        const char16_t c = chars[m];
        const LetterForms* letter = findLetter(table, c);
        if (letter == nullptr) {
            out.push_back(c);
            continue;
        }

        bool previousJoins = false;
        // Marks are skipped so that a vowel sign between two letters does not separate them. The
        // first other character decides, and at the start of the text the answer stays false.
        for (std::size_t k = m; k > 0; --k) {
            const char16_t p = chars[k - 1];
            if (isTransparent(p)) {
                continue;
            }
            const LetterForms* before = findLetter(table, p);
            previousJoins = before != nullptr && (before->initial != 0 || before->medial != 0);
            break;
        }

        bool nextJoins = false;
        std::size_t next = m + 1;
        while (next < n && isTransparent(chars[next])) {
            ++next;
        }
        if (next < n) {
            const LetterForms* after = findLetter(table, chars[next]);
            // Tatweel has no medial or final form in the table, yet the letter before it must
            // connect to it, hence the extra test.
            nextJoins = after != nullptr && (after->medial != 0 || after->final != 0 || after->base == kTatweel);
        }

        // A true nextJoins guarantees that next lies inside the text, so chars[next] may be read.
        // The four alef kinds have final forms, so the condition lets each of them through.
        if (c == kLam && nextJoins) {
            const LamAlef* ligature = nullptr;
            for (const LamAlef& row : kLamAlef) {
                if (row.alef == chars[next]) {
                    ligature = &row;
                }
            }
            if (ligature != nullptr) {
                out.push_back(previousJoins ? ligature->final : ligature->isolated);
                // The loop's increment then steps past the alef, which the ligature already
                // contains. Beh, lam, alef gives 0xFE91, 0xFEFC; lam and alef alone give 0xFEFB.
                m = next;
                continue;
            }
        }

        // The form joined on both sides is tried first, and a missing one falls through. Beh,
        // alef, beh gives 0xFE91, 0xFE8E, 0xFE8F: the alef has both flags set but no medial form,
        // so it takes the final one, and the last beh stands isolated because alef does not join
        // onward.
        if (previousJoins && nextJoins && letter->medial != 0) {
            out.push_back(letter->medial);
        } else if (previousJoins && letter->final != 0) {
            out.push_back(letter->final);
        } else if (nextJoins && letter->initial != 0) {
            out.push_back(letter->initial);
        } else {
            out.push_back(letter->isolated);
        }
    }
    out.push_back(u'\0');
    return out;
}

std::u16string convertArabic(std::u16string_view text)
{
    return convertLanguage(kShapeArabic, text);
}

std::u16string convertPersian(std::u16string_view text)
{
    return convertLanguage(kShapePersian, text);
}

} // namespace delvix
