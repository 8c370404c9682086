// The current language of the run: which catalog is loaded, the font its labels use, its flag
// and button pictures, and the helpers that put values into translated formats.
#pragma once

#include "l10n/LanguageImage.h"
#include "l10n/LanguageSettings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace delvix {

/// Owner of the current language. Switching empties the catalog reader, loads the new row's
/// catalog from the assets and stores the row's index in the profile.
class LanguageUtil {
public:
    /// The single instance, created with no language loaded and the first row current.
    static LanguageUtil& instance();
    /// Forgets the instance, so that the next instance() starts with no language loaded
    /// (tests start each case that way).
    static void resetInstance();

    LanguageUtil(const LanguageUtil&) = delete;
    LanguageUtil& operator=(const LanguageUtil&) = delete;

    /// Makes the row of `code` current and loads its catalog; nothing happens when it is
    /// already current or no row has that code. A catalog that is missing or does not parse
    /// is logged and leaves the texts in English; the switch is stored all the same.
    void loadLanguage(std::string_view code);
    /// The row at `index` of the table; an index outside it does nothing.
    void loadLanguage(int index);
    /// The start-up language of the run (GameOptions::language), whatever the profile holds.
    void loadCurrLanguage();
    /// The row after (or before) the current one, wrapping around at the ends.
    void loadNextLanguage();
    void loadPrevLanguage();

    /// The current row's index in the table; -1 until a language has been loaded.
    [[nodiscard]] std::int32_t getCurrIndex() const { return index_; }
    [[nodiscard]] const LanguageSettings& getCurrRow() const { return *row_; }
    [[nodiscard]] std::string getCurrLngCode() const { return std::string(row_->code); }
    [[nodiscard]] std::string getCurrLngName() const { return std::string(row_->name); }
    [[nodiscard]] std::string getCurrLngNameNative() const { return std::string(row_->nativeName); }
    /// The label font; empty means the system font.
    [[nodiscard]] std::string getCurrTTFFontName() const { return std::string(row_->ttfFont); }
    /// The flag's frame in the options atlases.
    [[nodiscard]] std::string getCurrSpriteName() const { return std::string(row_->sprite); }
    [[nodiscard]] float getCurrFontScale() const { return row_->fontScale; }
    /// The picture for the button `key` in the current language, or null when there is none
    /// (the caller then draws a plain button with a translated caption).
    [[nodiscard]] const LanguageImage* getImage(std::string_view key) const;

    /// `format` with the part of `value` before its first "{HB}" in place of the first "%s";
    /// when `format` holds "{HB}", the part of `value` after it goes in place of the first
    /// "{PROC_S}" (empty when `value` has no "{HB}"). The "{HB}" markers stay.
    [[nodiscard]] static std::string hbReplaceString(std::string_view format, std::string_view value);
    /// `format` with the decimal digits of `n` in place of its first "%d"; when `format` also
    /// holds "{HB}", the digits spelled as words ("one;two;" for 12) go in place of the first
    /// "{PROC_D}". A format without "%d" comes back unchanged.
    [[nodiscard]] static std::string hbReplaceInt(std::string_view format, std::int32_t n);

private:
    LanguageUtil() = default;

    void loadRow(const LanguageSettings& row);

    std::int32_t index_ = -1;
    const LanguageSettings* row_ = kLanguageTable.data();
};

} // namespace delvix
