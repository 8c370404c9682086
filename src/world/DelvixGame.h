// The play screen: the mine maps, the miner, the game's state and every timer of its rules.
// Its definition is split by concern: DelvixGame.cpp (life and lists), DelvixGameSetup.cpp,
// DelvixGameMap.cpp, DelvixGameGeneration.cpp, DelvixGameSaves.cpp, DelvixGameTimers.cpp,
// DelvixGameRocks.cpp, DelvixGameMovement.cpp, DelvixGameDigging.cpp, DelvixGameLight.cpp,
// DelvixGameModes.cpp, DelvixGameItems.cpp, DelvixGameRobots.cpp.
#pragma once

#include "world/MineMapMirror.h"
#include "world/robot/RobotMiner.h"
#include "world/rules/MineGrid.h"
#include "world/rules/MineLayer.h"
#include "world/rules/RockFall.h"
#include "world/rules/DigRules.h"
#include "world/rules/ItemRules.h"
#include "world/rules/KeyTables.h"
#include "world/rules/Steering.h"
#include "world/rules/TileClasses.h"
#include "world/rules/TileReshaper.h"
#include "world/save/SaveSlot.h"

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"
#include "stage/scene/Layer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stage {
class Scene;
class Sprite;
class TileMap;
class Touch;
} // namespace stage

namespace delvix {

class GameHudView;
class JoystickView;

/// Timer keys of the scene, shared by whoever starts or stops them.
namespace timer {
inline constexpr const char* kFrameStep = "update";
inline constexpr const char* kUpdateActors = "updateActors";
inline constexpr const char* kPlayerAnimation = "updatePlayerAnimation";
inline constexpr const char* kAutosave = "updateAutosave";
inline constexpr const char* kTimeStat = "updateTimeStat";
inline constexpr const char* kShakeMine = "shakeMine";
inline constexpr const char* kRockGravity = "updateRockGravity";
inline constexpr const char* kDigUpdate = "digUpdate";
} // namespace timer

/// Intervals of the scene's timers, in seconds.
inline constexpr float kFrameStepInterval = 0.016F;
inline constexpr float kActorsInterval = 0.1F;
inline constexpr float kPlayerAnimationInterval = 0.1F;
inline constexpr float kAutosaveInterval = 300.0F;
inline constexpr float kTimeStatInterval = 30.0F;
inline constexpr float kRockTimersInterval = 0.1F;

/// Tile the miner stands on in a new game (and in a save without a usable tile).
inline constexpr TileCoord kHouseTile{34, 4};
/// Money a new game starts with at least.
inline constexpr std::int32_t kStartMoney = 300;
/// The lower map sits this many map units below the upper one (150 rows of 126).
inline constexpr float kLowerMapOffsetY = -18900.0F;

/// Depths of the scene's nodes (in the game layer, or inside the map container).
inline constexpr int kDepthMapContainer = 20;
inline constexpr int kDepthMaps = 20;  ///< inside the container
inline constexpr int kDepthMiner = 40;
inline constexpr int kDepthLight = 50;
inline constexpr int kDepthBuildings = 30;  ///< inside the container
inline constexpr int kTagBuildings = 30;

/// Game modes.
inline constexpr int kModePlay = 1;
inline constexpr int kModeMapView = 2;

/// Values of `gameState`: which question or message chain is open.
inline constexpr int kStateNone = 0;
inline constexpr int kStateSaveQuestion = 1;
inline constexpr int kStateTutorialQuestion = 2;
inline constexpr int kStateLoadAfterDeath = 3;
inline constexpr int kStateMessageChain = 4;
inline constexpr int kStateRateQuestion = 5;

class DelvixGame : public stage::Layer {
public:
    /// A new scene holding one new game; null when the game cannot be set up.
    static stage::RefPtr<stage::Scene> scene();
    /// A game set up as a new game or as the continued slot 0, by the profile's new-game flag;
    /// null when the set-up fails.
    static stage::RefPtr<DelvixGame> create();

    DelvixGame();
    ~DelvixGame() override;
    DelvixGame(const DelvixGame&) = delete;
    DelvixGame& operator=(const DelvixGame&) = delete;

    // --- map access (DelvixGameMap.cpp) ---------------------------------------------------
    // Tiles live in the mine grid; the two drawn maps follow every change. Rows above 149
    // are the lower map's. Outside the mine, and on a layer the maps do not have, reads give
    // -1 and writes do nothing.

    [[nodiscard]] int getGID(int x, int y, std::string_view layer) const;
    /// Writes one cell; no neighbour logic.
    void setGID(int gid, int x, int y, std::string_view layer);
    /// The dig-out write (gid 0 on "game"): re-shapes the column, lets structures slide and
    /// queues undermined rocks; an announced rock sounds the alarm and starts the rock timers.
    DigOutcome setGid(int x, int y, int gid, std::string_view layer, bool announce);
    /// The drawn tile of a cell, or null when the map or the layer has none.
    [[nodiscard]] stage::Sprite* getTileAt(int x, int y, std::string_view layer) const;
    /// Position of cell (x, y) in the upper map's named layer, in map units; (1, 1) when
    /// there is no such layer. Rows are not split.
    [[nodiscard]] stage::Vec2 getPositionAt(float x, float y, std::string_view layer) const;
    /// Centre of tile (x, y) from the map container's origin, in the container's parent's
    /// units (scaled by the container); rows below 149 give negative y.
    [[nodiscard]] stage::Vec2 getPosForXY(int x, int y) const;
    [[nodiscard]] float getTileWidth() const;
    [[nodiscard]] float getTileHeight() const;
    [[nodiscard]] int getMapSizeX() const { return grid_.width(); }
    [[nodiscard]] int getMapSizeY() const { return grid_.height(); }
    [[nodiscard]] static int getMapSizeFixedY() { return kUpperMapRows; }
    [[nodiscard]] static bool isGidWalkable(int gid) { return delvix::isGidWalkable(gid); }
    [[nodiscard]] static bool isGidHoldingPlayer(int gid) { return delvix::isGidHoldingPlayer(gid); }
    [[nodiscard]] static bool isColectable(int gid) { return delvix::isColectable(gid); }

    /// The truth of the tiles (read-only: writes go through setGID / setGid).
    [[nodiscard]] const MineGrid& grid() const { return grid_; }

    // --- generation (DelvixGameGeneration.cpp) --------------------------------------------
    /// A new game's ores, rocks, map pieces, artifacts and gem over the maps' earth.
    void randomizeLevel();

    // --- saves (DelvixGameSaves.cpp) ------------------------------------------------------
    /// Writes slot `slot` (after mirroring the money into the profile and saving it); an
    /// unwritable folder skips the write.
    void saveLevel(int slot);
    /// Reads slot `slot` over the game; a missing file leaves everything as it is.
    void loadLevel(int slot);
    /// Takes only the money of slot `slot`; a missing file leaves it unchanged.
    void loadMoney(int slot);
    /// True when slot 0 can be read.
    [[nodiscard]] bool haveSaveGame() const;
    /// Timer: saves slot 0 when the profile's autosave is on, unless the game is over.
    void updateAutosave(float elapsed);
    /// The file of slot `slot` in the writable folder.
    [[nodiscard]] static std::string slotPath(int slot);

    // --- timers (DelvixGameTimers.cpp, DelvixGameRocks.cpp, DelvixGameRobots.cpp) ----------
    /// The frame step (steering, movement, gravity, digs, tile reactions).
    void update(float dt);
    /// Every 0.1 s in play: advances the robots, newest first; exploded ones are released.
    void updateActors(float elapsed);
    void updatePlayerAnimation(float elapsed);
    /// Every 30 s: the game's and the profile's play time, and a save of the profile.
    void updateTimeStat(float elapsed);
    /// Adds the whole seconds since the previous call to `statPlaySeconds`.
    void updateElapsedTime();
    /// Writes the game's and the profile's statistics to the debug log.
    void showStatistics() const;
    void shakeMine(float elapsed);
    void updateRockGravity(float elapsed);

    // --- movement, camera and input (DelvixGameMovement.cpp, DelvixGameInput.cpp) --------
    /// Moves the container so that map point `p` (a getPosForXY value) is at the screen
    /// centre: at once, or in a 0.2 s move tagged 33.
    void setViewPointCenter(stage::Vec2 p, bool instant);
    /// The same for the centre of tile (column, row) at the play-mode map scale.
    void setViewPointCenter(int column, int row, bool instant);
    /// Puts the miner on tile (column, row), moves the camera there, lifts the fog and
    /// sets the light.
    void setPlayerPos(int column, int row);
    /// Shows or hides the HUD's entrance icon for the player tile; rests at the house and
    /// sells the backpack at the saloon door.
    void updateMenuForPlayerPos();
    /// Sets the touch vector from where the finger is (touch input modes).
    void touchHandler(const stage::Touch& touch);
    bool onTouchBegan(const stage::Touch& touch);
    void onTouchMoved(const stage::Touch& touch);
    void onTouchEnded(const stage::Touch& touch);
    void onTouchCancelled(const stage::Touch& touch);
    void onKeyPressed(stage::KeyCode code);
    void onKeyReleased(stage::KeyCode code);
    /// The HUD the game reports to (borrowed; null for none).
    void setHud(GameHudView* hud) { hud_ = hud; }
    [[nodiscard]] GameHudView* hud() const { return hud_; }
    /// The joystick the frame step reads in the joystick input modes (borrowed; null for none).
    void setJoystick(JoystickView* joystick) { joystick_ = joystick; }
    /// Whether the frame step steers by the joystick (modes 0, 1) or by touch regions.
    void setJoystickActive(bool active) { joystickActive_ = active; }
    [[nodiscard]] bool isJoystickActive() const { return joystickActive_; }
    /// This frame's steering vector and the touch vector behind it.
    [[nodiscard]] Steer steering() const { return steer_; }
    [[nodiscard]] Steer touchVector() const { return touchVector_; }
    /// Map units per second; 0 while the miner stands.
    [[nodiscard]] float fallSpeed() const { return fallSpeed_; }
    /// The miner last walked left (where walkways and robots go).
    [[nodiscard]] bool isFacingLeft() const { return facingLeft_; }
    /// 0 idle, 1 walk, 2 pick.
    [[nodiscard]] int animationKind() const { return animationKind_; }
    [[nodiscard]] int animationFrame() const { return animationFrame_; }
    /// The container position that centres the player tile.
    [[nodiscard]] stage::Vec2 alignedPosition() const { return alignedPosition_; }

    // --- digging and collecting (DelvixGameDigging.cpp) -----------------------------------
    /// A push against tile (x, y) in `direction` (1 sideways, 3 up, 4 down) after `dt` of
    /// cooldown: starts a pick stroke, or retargets the running one, when the tile can be dug.
    void startDig(int x, int y, int direction, float dt);
    /// Timer while a dig runs: crack stages in "front" (each costing stamina), then removal.
    void digUpdate(float elapsed);
    /// The end of a pick stroke, from the animation step: the next push digs again at once.
    void endPickStroke();
    /// Dig time for the miner's depth and pickaxe; the tile does not matter.
    [[nodiscard]] float getDigTime(int tileGid = 0) const;
    /// Removes tile (x, y) of "game" and collects it; robots pass announce false.
    void processTileDig(int x, int y, bool announce);
    [[nodiscard]] int getBackpackCapacity() const;
    /// Refreshes the HUD's free slots after the backpack or the cart changed (-1), and for a
    /// gid flies its name into the backpack.
    void showPutInBackpackAnimation(int gid);
    [[nodiscard]] bool isDigging() const { return isDigging_; }
    [[nodiscard]] float digCooldown() const { return digCooldown_; }
    [[nodiscard]] float digTimeLeft() const { return digTimeLeft_; }
    [[nodiscard]] float digTimeTotal() const { return digTimeTotal_; }
    [[nodiscard]] TileCoord digTile() const { return {digTileX_, digTileY_}; }
    [[nodiscard]] int digDirection() const { return digDirection_; }
    /// Carried ores in pick-up order; not saved.
    [[nodiscard]] std::vector<std::int32_t>& backpack() { return backpack_; }

    // --- rocks and stamina (DelvixGameRocks.cpp, DelvixGameDigging.cpp) --------------------
    /// Stops the mine shake and puts the container's anchor back.
    void stopShakeMine();
    /// One crack stage's stamina; below zero the game is over.
    void decHealth();
    [[nodiscard]] float shakeOffset() const { return shakeOffset_; }

    // --- light and fog (DelvixGameLight.cpp) ----------------------------------------------
    /// Sizes the light mask for the lamp level and restarts its pulse (tag 33).
    void updateLightTorchEffect();
    /// Fades the darkness in underground and out above, over 0.5 s or at once.
    void updateLight(bool instant);
    /// Lifts the fog around (x, y) by the lamp or, with a message, as a map (11 x 11).
    void revealMap(int x, int y, bool byLamp);

    // --- end of play and messages (DelvixGameModes.cpp) -----------------------------------
    /// Stops play (paused, no shake), saves slot 1, plays `soundName` and shows `message`.
    void gameOver(const std::string& message, std::string_view soundName);
    /// The sliding red message, one at a time: kind 0 rises to 0.3, kind 1 to 0.15 of the
    /// screen height; `text` is shown as given.
    void showMessage(const std::string& text, int kind);
    /// The text shown for an untranslated key.
    [[nodiscard]] std::string translated(std::string_view key) const;
    [[nodiscard]] int tutorialStep() const { return tutorialStep_; }

    // --- miner items (DelvixGameItems.cpp) -------------------------------------------------
    // What the saloon, the use menu and the HUD's entrance icon call. Unaffordable, unusable
    // or unplaceable requests do nothing and say nothing.

    /// The stock of item `index`; 0 for an index outside the stock array.
    [[nodiscard]] int getMinerItemCount(int index) const;
    /// The price of one more unit (one more level) of item `index`; 0 = cannot be bought.
    [[nodiscard]] int getPriceForNewItem(int index) const;
    /// Buys one unit or level of item `index` when the money covers its price.
    void buyMinerItem(int index);
    /// Uses one item `index` from the stock where the miner stands.
    void useMinerItem(int index);
    /// Turns the sign on the miner's tile to its next direction.
    void loopTroughSigns();
    /// Takes the miner to the house tile; the teleport stays.
    void teleportToHouse();

    // --- robot miner (DelvixGameRobots.cpp) ------------------------------------------------
    // Robots are placed by the item "Robot" and advanced by updateActors; the scene owns them
    // and releases them with itself. Their pictures are children of the map container.

    /// Starts a robot on the request's tile, facing its way, with the program of its level.
    void placeRobot(const RobotRequest& request);
    /// The working robots, oldest first.
    [[nodiscard]] const std::vector<std::unique_ptr<RobotMiner>>& robots() const { return robots_; }

    // --- state ----------------------------------------------------------------------------
    [[nodiscard]] PersistentBlock& block() { return state_.block; }
    [[nodiscard]] const PersistentBlock& block() const { return state_.block; }
    /// Stock by item id.
    [[nodiscard]] std::array<std::int32_t, kSlotArraySize>& itemCount() { return state_.itemCount; }
    /// 1 for every tile id found at least once.
    [[nodiscard]] std::array<std::int32_t, kSlotArraySize>& oreDiscovered() { return state_.oreDiscovered; }
    [[nodiscard]] int playerTileX() const { return playerTileX_; }
    [[nodiscard]] int playerTileY() const { return playerTileY_; }
    [[nodiscard]] int gameMode() const { return gameMode_; }
    [[nodiscard]] int gameState() const { return gameState_; }
    /// Set by the death sequence before it saves slot 1; the scene is replaced after it.
    [[nodiscard]] bool isGameOver() const { return gameOver_; }
    void setGameOver(bool over) { gameOver_ = over; }
    [[nodiscard]] bool isPaused() const { return paused_; }
    /// Rocks waiting to drop (owned by the scene).
    [[nodiscard]] std::vector<RockFall>& rockFalls() { return rockFalls_; }
    [[nodiscard]] float mapScale() const { return mapScale_; }
    [[nodiscard]] stage::Vec2 screenCenter() const { return screenCenter_; }

    // --- nodes (owned by the scene graph) -------------------------------------------------
    [[nodiscard]] stage::Layer* mapContainer() const { return mapContainer_; }
    [[nodiscard]] stage::TileMap* mapUpper() const { return mapUpper_; }
    [[nodiscard]] stage::TileMap* mapLower() const { return mapLower_; }
    [[nodiscard]] stage::Sprite* playerSprite() const { return playerSprite_; }
    [[nodiscard]] stage::Sprite* lightSprite() const { return lightSprite_; }
    [[nodiscard]] stage::Sprite* mapMarker() const { return mapMarker_; }
    [[nodiscard]] stage::Sprite* houseSprite() const { return houseSprite_; }

    /// Shows the house of the profile's house level (the tent below level 2) at tile (34, 4).
    void updateHouseSprite();

private:
    // Movement and input (DelvixGameMovement.cpp, DelvixGameInput.cpp).
    /// Registers the touch and key listeners of the layer.
    void listenForInput();
    /// The confirm keys: the entrance the HUD offers, or else the use menu.
    void confirmEntrance();
    void sellBackpack();
    /// Mirrors the miner picture: the pictures face left.
    void faceLeft(bool left);

    // Set-up (DelvixGameSetup.cpp), in its order.
    bool init();
    void resetRuntimeMembers();
    void translateCatalogs();
    void resetPersistentDefaults();
    void loadAtlases();
    [[nodiscard]] bool createMaps();
    [[nodiscard]] bool hasLayer(MineLayer layer, int y) const { return mirror_.hasLayer(layer, y); }
    void createPlayerAndLight();
    void startNewGameOrContinue();
    void placePlayerAtStart();
    void createSurfaceBuildings();
    void decorateSurface();
    void createSkyAndSurface();
    void startBookkeeping();

    /// Makes this the game tmpGame() returns.
    void becomeRunningGame();
    /// Plays the effect of a sound key; does nothing at an effects volume of 0.
    void playSound(std::string_view key);

    SaveSlot state_;
    MineGrid grid_;
    /// The maps' drawn copy of the grid; declared after it, as it observes it.
    MineMapMirror mirror_;
    std::vector<RockFall> rockFalls_;

    int playerTileX_ = 28;
    int playerTileY_ = 4;
    int animationKind_ = 0;
    int animationFrame_ = 0;
    int gameMode_ = kModePlay;
    int gameState_ = kStateNone;
    bool gameOver_ = false;
    bool paused_ = false;
    float digCooldown_ = 0.3F;
    bool isDigging_ = false;
    float shakeOffset_ = 0;
    std::int64_t lastTimeMs_ = 0;

    // Digging (DelvixGameDigging.cpp); isDigging_, digCooldown_ and the animation are above.
    int digTileX_ = 0;
    int digTileY_ = 0;
    int digDirection_ = 0;
    float digTimeTotal_ = 0;
    float digTimeLeft_ = 0;
    std::vector<std::int32_t> backpack_;
    // Movement and input (DelvixGameMovement.cpp, DelvixGameInput.cpp); the animation kind and
    // frame, the dig cooldown and isDigging_ are above.
    KeyTables keys_;
    Steer steer_;
    Steer touchVector_;
    float fallSpeed_ = 0;
    bool facingLeft_ = false;
    bool joystickActive_ = false;
    stage::Vec2 alignedPosition_;
    GameHudView* hud_ = nullptr;       // borrowed: the HUD is a child of this layer
    JoystickView* joystick_ = nullptr;  // borrowed: likewise
    // Messages and questions (DelvixGameModes.cpp).
    int tutorialStep_ = 0;
    // Robot miner (DelvixGameRobots.cpp).
    std::vector<std::unique_ptr<RobotMiner>> robots_;

    stage::Size winSize_;
    float sx_ = 1;
    float sy_ = 1;
    float mapScale_ = 0.75F;
    stage::Vec2 screenCenter_;

    stage::Layer* mapContainer_ = nullptr;
    stage::TileMap* mapUpper_ = nullptr;
    stage::TileMap* mapLower_ = nullptr;
    stage::Sprite* playerSprite_ = nullptr;
    stage::Sprite* lightSprite_ = nullptr;
    stage::Sprite* mapMarker_ = nullptr;
    stage::Sprite* houseSprite_ = nullptr;
};

/// The game being played, for the HUD, the menus and the SDK callbacks; null when none.
[[nodiscard]] DelvixGame* tmpGame();

} // namespace delvix
