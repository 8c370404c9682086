// Right-to-left preparation for a label renderer that draws left to right and never shapes:
// visual order, and the contextual Arabic and Persian letter forms with the lam-alef ligatures.
#pragma once

#include <string>
#include <string_view>

namespace delvix {

/// Shaping tables of convertLanguage.
inline constexpr int kShapeArabic = 0;
inline constexpr int kShapePersian = 1;

/// The characters before the first zero of `text`, in reverse order, then one zero character.
[[nodiscard]] std::u16string changeStringDirection(std::u16string_view text);

/// Replaces each letter of `text` (logical order, up to its first zero) by the presentation
/// form its neighbours call for, joining lam and alef into one ligature. `language` picks the
/// table (kShapeArabic or kShapePersian; any other value knows no letters and copies). The
/// result ends with one zero character.
[[nodiscard]] std::u16string convertLanguage(int language, std::u16string_view text);
[[nodiscard]] std::u16string convertArabic(std::u16string_view text);
[[nodiscard]] std::u16string convertPersian(std::u16string_view text);

} // namespace delvix
