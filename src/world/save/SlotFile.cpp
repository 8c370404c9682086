// Slot files through the engine's file access.
#include "world/save/SlotFile.h"

#include "stage/base/Log.h"
#include "stage/files/FileUtils.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace delvix {

namespace {

// The engine resolves relative names against the asset roots; a writable folder given
// relative to the working directory must not be looked up there.
std::string readablePath(const std::string& path)
{
    // The error code keeps a failure from throwing; the path is then used as it was given.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.string();
}

} // namespace

std::string slotFilePath(const std::string& writableDir, int slot)
{
    return writableDir + "slot" + std::to_string(slot) + ".txt";
}

bool writeSlotFile(const std::string& path, const SaveSlot& slot, const SlotTiles& tiles)
{
    // The whole image is built in memory first, so the file is written in a single call.
    const std::vector<std::uint8_t> bytes = serializeSlot(slot, tiles);
    return stage::FileUtils::writeFileAtomically(path, bytes.data(), bytes.size());
}

std::optional<SlotReadInfo> readSlotFile(const std::string& path, SaveSlot& slot, SlotTiles& tiles)
{
    const auto bytes = stage::FileUtils::instance().readFile(readablePath(path));
    if (!bytes)
        return std::nullopt;
    return parseSlot(*bytes, slot, tiles);
}

std::optional<std::int32_t> readSlotMoney(const std::string& path)
{
    const auto bytes = stage::FileUtils::instance().readFile(readablePath(path));
    // 32 + 32 = 64, so 68 bytes are enough. The offset holds for both layouts, because the money
    // lies in the part of the block they share.
    constexpr std::size_t moneyAt = kSlotBlockOffset + offsetof(PersistentBlock, money);
    if (!bytes || bytes->size() < moneyAt + sizeof(std::int32_t))
        return std::nullopt;
    std::int32_t money = 0;
    std::memcpy(&money, bytes->data() + moneyAt, sizeof money);
    return money;
}

bool haveSaveGame(const std::string& path)
{
    stage::logf("haveSaveGame %s", path.c_str());
    // Opened directly, without readablePath: fopen itself takes a relative path from the working
    // directory. The content is not looked at, so an empty file also counts as a save.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

} // namespace delvix
