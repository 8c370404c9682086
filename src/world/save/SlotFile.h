// Save slots on disk: their file names in the writable folder, atomic writes and whole reads.
#pragma once

#include "world/save/SaveSlot.h"

#include <cstdint>
#include <optional>
#include <string>

namespace delvix {

/// Slot 0 is the player's game; slot 1 the snapshot taken at death.
inline constexpr int kPlayerSlot = 0;
inline constexpr int kDeathSlot = 1;

/// `writableDir` (ending with a separator) + "slot" + number + ".txt".
[[nodiscard]] std::string slotFilePath(const std::string& writableDir, int slot);

/// Writes the slot atomically; false, with any previous file whole, when that fails (an
/// unwritable folder included).
[[nodiscard]] bool writeSlotFile(const std::string& path, const SaveSlot& slot, const SlotTiles& tiles);

/// Reads the slot file over `slot` and `tiles` (see parseSlot); nullopt, with both untouched,
/// when the file cannot be read.
std::optional<SlotReadInfo> readSlotFile(const std::string& path, SaveSlot& slot, SlotTiles& tiles);

/// Only the money of a slot file; nullopt when the file is missing or too short to hold it.
[[nodiscard]] std::optional<std::int32_t> readSlotMoney(const std::string& path);

/// True when the file can be read; the path goes to the debug log.
[[nodiscard]] bool haveSaveGame(const std::string& path);

} // namespace delvix
