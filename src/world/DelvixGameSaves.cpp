// Save slots of the game scene: the running game into a slot file and back.
#include "world/DelvixGame.h"

#include "app/ScoreUtil.h"
#include "world/save/SlotFile.h"

#include "stage/files/FileUtils.h"

#include <cstddef>

namespace delvix {

namespace {

// The two saved layers of the grid, as the signed bytes a slot stores.
SlotTiles savedTiles(const MineGrid& grid)
{
    SlotTiles tiles(grid.width(), grid.height());
    const auto game = grid.cells(MineLayer::Game);
    const auto fog = grid.cells(MineLayer::Fog);
    for (std::size_t i = 0; i < tiles.game.size(); ++i) {
        tiles.game[i] = static_cast<std::int8_t>(game[i] & 0xFF);
        tiles.fog[i] = static_cast<std::int8_t>(fog[i] & 0xFF);
    }
    return tiles;
}

} // namespace

std::string DelvixGame::slotPath(int slot)
{
    return slotFilePath(stage::FileUtils::instance().writablePath(), slot);
}

void DelvixGame::saveLevel(int slot)
{
    ScoreUtil& profile = ScoreUtil::instance();
    profile.record().moneyCopy = state_.block.money;
    profile.saveLocal();
    state_.block.savedTileX = playerTileX_;
    state_.block.savedTileY = playerTileY_;
    // A folder that cannot be written skips the save; the previous file stays whole.
    (void)writeSlotFile(slotPath(slot), state_, savedTiles(grid_));
}

void DelvixGame::loadLevel(int slot)
{
    SlotTiles tiles = savedTiles(grid_);
    if (!readSlotFile(slotPath(slot), state_, tiles))
        return;
    // Ids come back as signed bytes; one outside the tile set (a damaged file) keeps the
    // map's tile, like a byte the file is too short to hold.
    for (int y = 0; y < tiles.height; ++y) {
        for (int x = 0; x < tiles.width; ++x) {
            const std::size_t i = tiles.index(x, y);
            if (tiles.game[i] >= 0)
                setGID(tiles.game[i], x, y, "game");
            if (tiles.fog[i] >= 0)
                setGID(tiles.fog[i], x, y, "fog");
        }
    }
}

void DelvixGame::loadMoney(int slot)
{
    if (const auto money = readSlotMoney(slotPath(slot)))
        state_.block.money = *money;
}

bool DelvixGame::haveSaveGame() const
{
    return delvix::haveSaveGame(slotPath(kPlayerSlot));
}

void DelvixGame::updateAutosave(float /*elapsed*/)
{
    // After a death slot 0 is the last good game; saving the dead miner over it would make
    // the load question bring the death back.
    if (gameOver_ || ScoreUtil::instance().record().autosaveOn == 0)
        return;
    saveLevel(kPlayerSlot);
    showMessage(translated("Game saved!"), 1);
}

} // namespace delvix
