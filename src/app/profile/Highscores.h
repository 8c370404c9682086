// The profile's three highscore tables: queries and sorted insertion.
#pragma once

#include "app/profile/ProfileRecord.h"

#include <cstdint>
#include <string_view>

namespace delvix {

/// Entries per table.
[[nodiscard]] constexpr int highscoreTableSize() { return kHighscoreEntries; }

/// The name of entry `index` (0..9) of table `type` (0..2); empty for any other index or type.
[[nodiscard]] std::string_view highscoreName(const ProfileRecord& record, int index, int type);

/// The score of that entry; -1 for an invalid index or type.
[[nodiscard]] std::int64_t highscoreScore(const ProfileRecord& record, int index, int type);

/// The best score of table `type`; 0 for an invalid type.
[[nodiscard]] std::uint32_t localHighscore(const ProfileRecord& record, int type);

/// True when `score` beats at least one entry of the table.
[[nodiscard]] bool isHighscore(const ProfileRecord& record, std::uint32_t score, int type);

/// True when `score` beats every entry of the table.
[[nodiscard]] bool isTopHighscore(const ProfileRecord& record, std::uint32_t score, int type);

/// Inserts (name, score) before the first entry with a lower score; the entries after it move
/// down and the last one drops out. The name is cut to fit its field. Nothing happens when no
/// entry is lower (an equal score does not push anyone out) or the type is invalid.
void addHighscore(ProfileRecord& record, std::uint32_t score, std::string_view name, int type);

} // namespace delvix
