// Highscore tables over the profile record.
#include "app/profile/Highscores.h"

#include <algorithm>
#include <cstring>

namespace delvix {

namespace {

// Queries and updates the tables inside a record the caller owns; saving is left to the caller.
// Insertion keeps a table in descending order, and localHighscore relies on that order by taking
// row 0 as the best. Types and indexes are checked before they reach an array.
bool validType(int type)
{
    return type >= 0 && type < kHighscoreTables;
}

bool validEntry(int index, int type)
{
    return validType(type) && index >= 0 && index < kHighscoreEntries;
}

} // namespace

std::string_view highscoreName(const ProfileRecord& record, int index, int type)
{
    if (!validEntry(index, type))
        return {};
    const char* name = record.highscores[type][index].name;
    // A damaged file may lack the terminator; the field's end bounds the name.
    return {name, strnlen(name, kProfileTextSize)};
}

std::int64_t highscoreScore(const ProfileRecord& record, int index, int type)
{
    if (!validEntry(index, type))
        return -1;
    // The 64-bit result leaves room for -1 beside the full range of an unsigned 32-bit score.
    return record.highscores[type][index].score;
}

std::uint32_t localHighscore(const ProfileRecord& record, int type)
{
    return validType(type) ? record.highscores[type][0].score : 0;
}

bool isHighscore(const ProfileRecord& record, std::uint32_t score, int type)
{
    if (!validType(type))
        return false;
    const auto& table = record.highscores[type];
    // The comparison is strict, so a score of 0 does not qualify even in an all-zero table.
    return std::any_of(std::begin(table), std::end(table),
                       [score](const HighscoreEntry& e) { return score > e.score; });
}

bool isTopHighscore(const ProfileRecord& record, std::uint32_t score, int type)
{
    if (!validType(type))
        return false;
    const auto& table = record.highscores[type];
    return std::all_of(std::begin(table), std::end(table),
                       [score](const HighscoreEntry& e) { return score > e.score; });
}

void addHighscore(ProfileRecord& record, std::uint32_t score, std::string_view name, int type)
{
    if (!validType(type))
        return;
    auto& table = record.highscores[type];
    // In a table starting 50, 40, 30, a new 40 takes the third row, behind the older 40.
    auto* slot = std::find_if(std::begin(table), std::end(table),
                              [score](const HighscoreEntry& e) { return e.score < score; });
    if (slot == std::end(table))
        return;
    // Source and target overlap by one row, so the copy runs from the end; for the last row the
    // range is empty.
    std::move_backward(slot, std::end(table) - 1, std::end(table));
    // Zeroing first supplies the terminator, since at most 99 bytes of the name are copied.
    HighscoreEntry entry{};
    const std::size_t n = std::min(name.size(), kProfileTextSize - 1);
    std::memcpy(entry.name, name.data(), n);
    entry.score = score;
    *slot = entry;
}

} // namespace delvix
