// The game scene's periodic steps and its play-time bookkeeping.
#include "world/DelvixGame.h"

#include "app/ScoreUtil.h"

#include "stage/base/Clock.h"
#include "stage/base/Log.h"

#include <array>
#include <string>

namespace delvix {

namespace {

/// A statistic's log label and where the game and the profile keep it.
struct StatisticLine {
    const char* label;  ///< the value follows it
    std::int32_t PersistentBlock::*game;  ///< null: the profile only
    int profileIndex;                     ///< -1: the game only
};

// Rows are logged in this order. The size must match the number of rows: a missing one would be
// zero-filled, giving a null label with profile index 0, which showStatistics would try to print.
// Robot level has no profile entry, so the indices after it run one behind the row positions.
constexpr std::array<StatisticLine, 18> kStatisticLines{{
    {"Gameplay seconds ", &PersistentBlock::statPlaySeconds, 0},
    {"No gameplays ", &PersistentBlock::statSessions, 1},
    {"Days played ", &PersistentBlock::statDays, 2},
    {"Money earned ", &PersistentBlock::statMoneyEarned, 3},
    {"Money spend ", &PersistentBlock::statMoneySpent, 4},
    {"Best depth ", &PersistentBlock::statBestDepth, 5},
    {"Ores dug ", &PersistentBlock::statOresDug, 6},
    {"Earth dug ", &PersistentBlock::statEarthDug, 7},
    {"Ladder used ", &PersistentBlock::statLadders, 8},
    {"Support used ", &PersistentBlock::statSupports, 9},
    {"Lifts ", &PersistentBlock::statLifts, 10},
    {"Medics used ", &PersistentBlock::statMedics, 11},
    {"Signs used ", &PersistentBlock::statSigns, 12},
    {"Walkways used ", &PersistentBlock::statWalkways, 13},
    {"Teleports used ", &PersistentBlock::statTeleports, 14},
    {"Robot level ", &PersistentBlock::robotLevel, -1},
    {"Robot count ", &PersistentBlock::statRobots, 15},
    {"Map count ", &PersistentBlock::statMaps, 16},
}};

} // namespace

// Adds the whole seconds since the previous call: a gap of 2500 ms adds 2. While the mark is 0
// there is nothing to measure from, so the call only sets it.
void DelvixGame::updateElapsedTime()
{
    const std::int64_t now = stage::currentTimeMillis();
    if (lastTimeMs_ != 0)
        state_.block.statPlaySeconds += static_cast<std::int32_t>((now - lastTimeMs_) / 1000);
    lastTimeMs_ = now;
}

// The profile is written to disk here each time, but the game's own seconds stay in state_ until
// saveLevel stores the slot.
void DelvixGame::updateTimeStat(float /*elapsed*/)
{
    updateElapsedTime();
    ScoreUtil& profile = ScoreUtil::instance();
    profile.updateElapsedTime();
    profile.saveLocal();
}

// Logs the running game's figures under PLAYER and the profile's under GAME. startBookkeeping
// calls it before counting the new session, so the totals are those from before this start.
void DelvixGame::showStatistics() const
{
    const ProfileRecord& record = ScoreUtil::instance().record();
    stage::log("PLAYER ****************");
    for (const StatisticLine& line : kStatisticLines) {
        if (line.game)
            stage::log(line.label + std::to_string(state_.block.*line.game));
    }
    stage::log("GAME ****************");
    for (const StatisticLine& line : kStatisticLines) {
        if (line.profileIndex >= 0)
            stage::log(line.label + std::to_string(record.lifetimeStats[line.profileIndex]));
    }
    stage::logf("Times runned %d", record.timesRun);
    stage::logf("Size of int %d", static_cast<int>(sizeof(int)));
}

} // namespace delvix
