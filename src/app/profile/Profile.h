// The player's profile as the program holds it: the stored record, its file, and run-time state.
#pragma once

#include "app/profile/ProfileRecord.h"

#include <cstdint>
#include <string>

namespace delvix {

/// The profile behind the `ScoreUtil` singleton, free of any scene: it owns the stored record,
/// knows its settings file and carries the members that are never saved.
class Profile {
public:
    /// A profile kept in the file at `settingsPath`; its record is all zero until startUp().
    explicit Profile(std::string settingsPath);

    /// The program-start sequence: load the file, settle its version, count the start (and an
    /// unclean previous exit), save at once, and reset the run-time members.
    void startUp();

    /// Reads the settings file over the record (a missing file leaves `version` 0).
    void loadLocal();
    /// Writes the whole record; false when the file could not be written (the old one stays).
    bool saveLocal() const;
    /// The proper exit: clears the running flag and saves.
    void exitGame();

    /// Adds the whole seconds since the previous call to the lifetime play time; the first call
    /// only takes the time stamp.
    void updateElapsedTime();

    ProfileRecord& record() { return record_; }
    const ProfileRecord& record() const { return record_; }
    const std::string& settingsPath() const { return path_; }

    /// 1: the next game scene starts a new game; 0: it continues slot 0.
    std::int32_t newGameRequested() const { return newGameRequested_; }
    void setNewGameRequested(std::int32_t value) { newGameRequested_ = value; }
    /// The item the use menu opens on.
    std::int32_t lastUsedItem() const { return lastUsedItem_; }
    void setLastUsedItem(std::int32_t item) { lastUsedItem_ = item; }
    /// Milliseconds of the last updateElapsedTime(); 0 before the first.
    std::int64_t lastTimeStampMs() const { return lastTimeStampMs_; }

private:
    std::string path_;
    ProfileRecord record_{};
    std::int32_t newGameRequested_ = 0;
    std::int32_t lastUsedItem_ = 0;
    std::int64_t lastTimeStampMs_ = 0;
};

} // namespace delvix
