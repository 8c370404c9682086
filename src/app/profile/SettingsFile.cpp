// The settings file's rules over the plain profile record.
#include "app/profile/SettingsFile.h"

#include "stage/files/FileUtils.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace delvix {

namespace {

// A version-1 profile counted offers and statistics differently; these bytes are dropped
// (offer counters, the reserved area after them, the first fifteen lifetime statistics).
constexpr std::size_t kVersionOneResetOffset = offsetof(ProfileRecord, offerUseCounters);
constexpr std::size_t kVersionOneResetSize = 460;
static_assert(kVersionOneResetOffset + kVersionOneResetSize ==
              offsetof(ProfileRecord, lifetimeStats) + 15 * sizeof(std::int32_t));

// Counters in a damaged file may sit at their limit; they wrap instead of overflowing.
std::int32_t incremented(std::int32_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
}

void clearVersionOneArea(ProfileRecord& record)
{
    std::memset(reinterpret_cast<std::uint8_t*>(&record) + kVersionOneResetOffset, 0, kVersionOneResetSize);
}

// The engine resolves relative names against the asset roots; a writable folder given
// relative to the working directory must not be looked up there.
std::string readablePath(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.string();
}

} // namespace

std::string settingsFilePath(const std::string& writableDir)
{
    return writableDir + kSettingsFileName;
}

ProfileRecord defaultProfileRecord()
{
    ProfileRecord r{};
    r.version = kSettingsVersion;
    r.musicVolume = 100;
    r.effectsVolume = 100;
    r.languageIndex = -1;
    r.vibrationOn = 1;
    std::strcpy(r.playerName, "Player");
    r.reserved3448 = 1;
    return r;
}

void overlaySettingsBytes(ProfileRecord& record, std::span<const std::uint8_t> bytes)
{
    record.version = 0;
    if (!bytes.empty())
        std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
}

std::array<std::uint8_t, kSettingsFileSize> settingsBytes(const ProfileRecord& record)
{
    std::array<std::uint8_t, kSettingsFileSize> out{};
    std::memcpy(out.data(), &record, sizeof record);
    return out;
}

void applyVersionRules(ProfileRecord& record)
{
    switch (record.version) {
    case 1:
        clearVersionOneArea(record);
        record.version = 2;
        break;
    case 2:
    case 3:
        break;
    default:
        record = defaultProfileRecord();
        clearVersionOneArea(record);
        break;
    }
}

void markProgramStart(ProfileRecord& record)
{
    if (record.runningFlag == 1)
        record.uncleanExits = incremented(record.uncleanExits);
    record.runningFlag = 1;
    record.version = kSettingsVersion;
    record.timesRun = incremented(record.timesRun);
}

void markProgramExit(ProfileRecord& record)
{
    record.runningFlag = 0;
}

bool loadSettingsFile(const std::string& path, ProfileRecord& record)
{
    record.version = 0;
    const auto bytes = stage::FileUtils::instance().readFile(readablePath(path));
    if (!bytes)
        return false;
    overlaySettingsBytes(record, *bytes);
    return true;
}

bool saveSettingsFile(const std::string& path, const ProfileRecord& record)
{
    const auto bytes = settingsBytes(record);
    return stage::FileUtils::writeFileAtomically(path, bytes.data(), bytes.size());
}

} // namespace delvix
