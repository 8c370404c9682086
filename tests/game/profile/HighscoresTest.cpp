// The highscore tables: sorted insertion, what counts as a highscore, and bad indices.
#include "app/profile/Highscores.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace delvix;

namespace {

// Table 1 holds 100, 90, ... 10 as "p0" .. "p9".
ProfileRecord tenScores()
{
    // The record starts zeroed, so the other tables stay empty and can show whether an insertion
    // went to the wrong one.
    ProfileRecord r{};
    for (int k = 0; k < 10; ++k)
        addHighscore(r, static_cast<std::uint32_t>(100 - 10 * k), "p" + std::to_string(k), 1);
    return r;
}

// Reads a table through highscoreScore() in stored order, so a comparison also checks the sorting.
// The signed 64-bit type leaves room for the -1 of a bad index beside the unsigned scores.
std::vector<std::int64_t> scores(const ProfileRecord& r, int type)
{
    std::vector<std::int64_t> out;
    for (int k = 0; k < highscoreTableSize(); ++k)
        out.push_back(highscoreScore(r, k, type));
    return out;
}

} // namespace

TEST(Highscores, AScoreGoesBeforeTheFirstLowerOneAndTheLastDropsOut)
{
    ProfileRecord r = tenScores();
    // The first lower entry is 50 at index 5, so 55 takes that place. p5 to p8 move down by one,
    // and p9 with its 10 falls out of the full table.
    addHighscore(r, 55, "Mia", 1);
    EXPECT_EQ(scores(r, 1), (std::vector<std::int64_t>{100, 90, 80, 70, 60, 55, 50, 40, 30, 20}));
    EXPECT_EQ(highscoreName(r, 5, 1), "Mia");
    EXPECT_EQ(highscoreName(r, 6, 1), "p5");
    EXPECT_EQ(highscoreName(r, 9, 1), "p8");
    // An equal score goes after the entries it ties with.
    addHighscore(r, 90, "Tie", 1);
    EXPECT_EQ(highscoreName(r, 1, 1), "p1");
    EXPECT_EQ(highscoreName(r, 2, 1), "Tie");
    // The type picks the table, so insertions into table 1 must leave table 0 at zero.
    EXPECT_EQ(scores(r, 0), std::vector<std::int64_t>(10, 0));
}

TEST(Highscores, AScoreEqualToTheLowestEntryIsNotEntered)
{
    ProfileRecord r = tenScores();
    const ProfileRecord before = r;
    // 10 only ties with the last entry of the full table and 3 is below it. Comparing the bytes of
    // the whole record also shows a stray change outside the table.
    addHighscore(r, 10, "Late", 1);
    addHighscore(r, 3, "Low", 1);
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);

    // Empty entries have a score of 0, so a new 0 ties with them and its name is not stored.
    ProfileRecord empty{};
    addHighscore(empty, 0, "Zero", 0);
    EXPECT_EQ(highscoreName(empty, 0, 0), "");
}

TEST(Highscores, ALongNameIsCutToItsField)
{
    ProfileRecord r{};
    // The name field has 100 bytes and the last one is kept for the terminator, which leaves 99 of
    // the 150 characters.
    addHighscore(r, 5, std::string(150, 'n'), 2);
    EXPECT_EQ(highscoreName(r, 0, 2), std::string(99, 'n'));
    EXPECT_EQ(r.highscores[2][0].name[99], '\0');
}

TEST(Highscores, BeatingSomeOrEveryEntryIsTold)
{
    const ProfileRecord r = tenScores();
    // Both checks need a strictly higher score: 11 beats the lowest entry 10 and 101 beats the top
    // entry 100, while equal scores do not.
    EXPECT_TRUE(isHighscore(r, 11, 1));
    EXPECT_FALSE(isHighscore(r, 10, 1));
    EXPECT_TRUE(isTopHighscore(r, 101, 1));
    EXPECT_FALSE(isTopHighscore(r, 100, 1));
    EXPECT_EQ(localHighscore(r, 1), 100u);
    EXPECT_TRUE(isHighscore(r, 1, 0));  // the empty table holds only zeros
}

TEST(Highscores, InvalidIndicesAndTypesGiveSafeAnswers)
{
    ProfileRecord r = tenScores();
    // Pairs of index and type. Indices run from 0 to 9 and types from 0 to 2, so each pair is out
    // of range in at least one of them.
    const std::pair<int, int> bad[] = {{-1, 1}, {10, 1}, {0, -1}, {0, 3}, {INT32_MAX, INT32_MIN}};
    for (const auto& [index, type] : bad) {
        SCOPED_TRACE(std::to_string(index) + "," + std::to_string(type));
        EXPECT_EQ(highscoreName(r, index, type), "");
        // -1 tells a bad index apart from an empty entry, whose score is 0.
        EXPECT_EQ(highscoreScore(r, index, type), -1);
    }
    EXPECT_EQ(localHighscore(r, 3), 0u);
    EXPECT_EQ(localHighscore(r, -1), 0u);
    EXPECT_FALSE(isHighscore(r, 1000, 3));
    EXPECT_FALSE(isTopHighscore(r, 1000, -1));
    const ProfileRecord before = r;
    // There is no table 3, so the insertion must return without writing past the last table.
    addHighscore(r, 1000, "x", 3);
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
}
