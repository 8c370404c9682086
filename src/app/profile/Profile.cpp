// Start-up, saving and play-time accounting of the profile.
#include "app/profile/Profile.h"

#include "app/profile/SettingsFile.h"
#include "stage/base/Clock.h"
#include "stage/base/Log.h"

#include <utility>

namespace delvix {

// Holds the record in memory and exchanges it as a whole with the settings file. Changes to the
// record reach the disk only through saveLocal(), which startUp() and exitGame() call themselves;
// updateElapsedTime() changes memory alone.
Profile::Profile(std::string settingsPath) : path_(std::move(settingsPath)) {}

void Profile::startUp()
{
    newGameRequested_ = 0;
    lastUsedItem_ = 0;
    lastTimeStampMs_ = 0;
    record_.stat(LifetimeStat::Robots) = 0;
    record_.stat(LifetimeStat::MapsUsed) = 0;
    // Loading comes first because the next two steps work on the loaded values, and the save then
    // puts their result on disk. A failed save does not stop the start.
    loadLocal();
    applyVersionRules(record_);
    markProgramStart(record_);
    saveLocal();
    newGameRequested_ = 1;
    lastUsedItem_ = 0;
}

void Profile::loadLocal()
{
    loadSettingsFile(path_, record_);
}

bool Profile::saveLocal() const
{
    return saveSettingsFile(path_, record_);
}

void Profile::exitGame()
{
    markProgramExit(record_);
    saveLocal();
}

void Profile::updateElapsedTime()
{
    const std::int64_t now = stage::currentTimeMillis();
    if (lastTimeStampMs_ != 0) {
        std::int32_t& total = record_.stat(LifetimeStat::PlaySeconds);
        const std::int32_t previous = total;
        // Division drops the fraction: 2500 ms add 2 seconds.
        const auto seconds = static_cast<std::uint32_t>((now - lastTimeStampMs_) / 1000);
        // A damaged file may hold any total; it wraps rather than overflows.
        total = static_cast<std::int32_t>(static_cast<std::uint32_t>(total) + seconds);
        stage::logf("TIME!!!!! %d", previous);
    }
    lastTimeStampMs_ = now;
}

} // namespace delvix
