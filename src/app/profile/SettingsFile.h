// "settings.cfg": the profile record's bytes, its defaults, version rules and start-up bookkeeping.
#pragma once

#include "app/profile/ProfileRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace delvix {

inline constexpr std::size_t kSettingsFileSize = sizeof(ProfileRecord);
inline constexpr const char* kSettingsFileName = "settings.cfg";
inline constexpr std::int32_t kSettingsVersion = 3;

/// Where the settings file lives inside a writable folder that ends with a separator.
[[nodiscard]] std::string settingsFilePath(const std::string& writableDir);

/// The stored fields of a brand-new profile (all highscores empty, player "Player").
[[nodiscard]] ProfileRecord defaultProfileRecord();

/// Lays `bytes` over `record` the way a load does: `version` becomes 0 first, then up to one
/// record's worth of bytes is copied from the start; whatever a short input does not reach is
/// left as it was and bytes past the record are ignored.
void overlaySettingsBytes(ProfileRecord& record, std::span<const std::uint8_t> bytes);

/// The record's file image.
[[nodiscard]] std::array<std::uint8_t, kSettingsFileSize> settingsBytes(const ProfileRecord& record);

/// Makes a loaded record usable: versions 2 and 3 stay as they are; version 1 stays but loses
/// the offer counters and all lifetime statistics but the last two and becomes version 2; any
/// other version is replaced by the defaults.
void applyVersionRules(ProfileRecord& record);

/// Bookkeeping of a program start: counts a start whose predecessor never reached a proper
/// exit, then marks the program as running under the current version and counts the start.
void markProgramStart(ProfileRecord& record);

/// The proper exit: clears the running flag (the caller saves).
void markProgramExit(ProfileRecord& record);

/// Reads the settings file over `record` (see overlaySettingsBytes); false, with only `version`
/// cleared, when the file cannot be read.
bool loadSettingsFile(const std::string& path, ProfileRecord& record);

/// Writes the record atomically; false, with the old file untouched, when that fails.
[[nodiscard]] bool saveSettingsFile(const std::string& path, const ProfileRecord& record);

} // namespace delvix
