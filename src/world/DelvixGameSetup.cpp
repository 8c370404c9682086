// The game scene's set-up, in its fixed order: state, maps, miner, light, new game or
// continue, start position, surface buildings and the bookkeeping timers. Steps that belong
// to subsystems not yet in the game (texts, HUD, analytics, SDK, questions,
// light effects) have their place marked where they come in.
#include "world/DelvixGame.h"

#include "app/GameOptions.h"
#include "app/ScoreUtil.h"
#include "audio/SoundUtil.h"
#include "input/ZJoystick.h"
#include "ui/hud/DelvixSkyAndSurfaceLayer.h"
#include "l10n/moFileReader.h"
#include "services/GoogleAnalytics.h"
#include "world/catalog/InputModes.h"
#include "world/catalog/ItemCatalog.h"
#include "world/catalog/OreTable.h"
#include "world/save/SlotFile.h"

#include "stage/base/Log.h"
#include "stage/files/AssetFailures.h"
#include "stage/files/FileUtils.h"
#include "stage/input/KeyListener.h"
#include "stage/input/TouchDispatcher.h"
#include "stage/input/TouchListener.h"
#include "stage/input/KeyDispatcher.h"
#include "stage/scene/Sprite.h"
#include "stage/scene/SpriteFrameCache.h"
#include "stage/stage/Stage.h"
#include "stage/tilemap/TileMap.h"
#include "stage/tilemap/TileMapLayer.h"

#include <array>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace delvix {

namespace {

constexpr const char* kUpperMapFile = "tile/dx_A_TEST.tmx";
constexpr const char* kLowerMapFile = "tile/dx_B_TEST.tmx";
constexpr const char* kMinerFrame = "idle001.png";
constexpr const char* kLightFile = "images/light.png";
constexpr const char* kLightCoverFile = "images/light_cover.png";
constexpr const char* kSaloonFile = "images/saloon/obj_saloon_hi.png";
constexpr const char* kBankFile = "images/bank/obj_bank_hi.png";
constexpr const char* kJoystickActiveFile = "images/joystick/JoystickContainer_norm.png";
constexpr const char* kJoystickIdleFile = "images/joystick/JoystickContainer_trans.png";
constexpr const char* kJoystickThumbFile = "images/joystick/Joystick_norm.png";
/// Above the HUD.
constexpr int kDepthJoystick = 90;
/// Where the touch modes keep the joystick, off screen.
constexpr stage::Vec2 kJoystickParking{-1000, 1000};

/// The house picture of each house level from 2 on; any other level shows the tent.
constexpr std::array<const char*, 7> kHouseStageFrames = {
    "obj_house_stage1.png", "obj_house_stage2.png", "obj_house_stage3.png", "obj_house_stage4.png",
    "obj_house_stage5.png", "obj_house_stage6.png", "obj_house_stage7.png"};
constexpr const char* kTentFrame = "deco_tent.png";
constexpr float kHouseScale = 1.4F;
constexpr int kDepthSky = 10;

constexpr std::array<const char*, 4> kAtlases{
    "images/player1.plist",
    "images/sprites.plist",
    "images/bank/dx_bank.plist",
    "images/robot.plist",
};

/// Surface decorations written into the layer "front" of row 4.
constexpr int kDecorationGid = 16;
constexpr std::array<int, 7> kDecorationColumns{31, 50, 60, 70, 80, 90, 98};

} // namespace

bool DelvixGame::init()
{
    // 1. The base layer is set up by the constructor.
    const auto& seed = GameOptions::instance().seed;
    srand48(seed ? *seed : static_cast<long>(std::time(nullptr)));

    // 2. Touches and keys (DelvixGameInput.cpp).
    listenForInput();

    // 3, 5. Key states and run-time members; 4, the catalogs' texts in the current language.
    resetRuntimeMembers();
    translateCatalogs();
    // 6.
    resetPersistentDefaults();

    // 7.
    winSize_ = stage::Stage::instance().getVisibleSize();
    sx_ = winSize_.width / 800;
    sy_ = winSize_.height / 480;
    mapScale_ = 0.75F * sx_;
    screenCenter_ = {winSize_.width / 2, winSize_.height / 2};
    becomeRunningGame();

    // 8.
    rockFalls_.clear();

    // 9 - 12.
    loadAtlases();
    if (!createMaps())
        return false;

    // 13, 14. (15, the HUD, comes with its work.)
    createPlayerAndLight();
    updateLightTorchEffect();

    // 16. In the joystick modes the HUD puts it on screen.
    if (auto joystick = ZJoystick::joystickNormalSpriteFile(kJoystickActiveFile, kJoystickIdleFile, kJoystickThumbFile)) {
        joystick->setScaleX(0.5F * sx_);
        joystick->setScaleY(0.5F * sy_);
        joystick->setThumbRadius(60 * sx_ * 1.4F);
        joystick->setGrabRadius(60 * sx_ * 4);
        if (!joystickActive_) {
            joystick->setVisible(false);
            joystick->setPosition(kJoystickParking);
        } else {
            // The HUD's shown place for it, at the right (mode 0) or the left (mode 1) bottom
            // corner; the HUD moves it from there when it shows and hides itself.
            const stage::Size js = joystick->getContentSize();
            const float dx = js.width * sx_ / 4;
            const float y = 0.1F * winSize_.height + js.height * sy_ / 4;
            const bool left = ScoreUtil::instance().record().inputMode == inputmode::kJoystickLeft;
            joystick->setPosition(left ? 0.1F * winSize_.width + dx : 0.9F * winSize_.width - dx, y);
        }
        addChild(joystick, kDepthJoystick, ZJoystick::kTag);
        setJoystick(joystick.get());
    }

    // 17.
    schedule([this](float dt) { update(dt); }, timer::kFrameStep, kFrameStepInterval);
    schedule([this](float elapsed) { updateActors(elapsed); }, timer::kUpdateActors, kActorsInterval);

    // 18.
    ProfileRecord& profile = ScoreUtil::instance().record();
    if (profile.houseLevel == 0)
        profile.houseLevel = 1;

    // 19, 20.
    startNewGameOrContinue();

    // 21.
    schedule([this](float elapsed) { updatePlayerAnimation(elapsed); }, timer::kPlayerAnimation,
             kPlayerAnimationInterval);
    gameMode_ = kModePlay;

    // 22. (23, the HUD's money and backpack, comes with the HUD.)
    placePlayerAtStart();

    // 24.
    createSkyAndSurface();
    updateHouseSprite();

    // 25, 26.
    createSurfaceBuildings();
    decorateSurface();

    // 27.
    SoundUtil& sounds = SoundUtil::instance();
    sounds.setBackgroundVolume(profile.musicVolume);
    sounds.stopBackground();
    sounds.playBackground("BCK_GAME", 0);
    // 28.
    GoogleAnalytics::instance().postHit("appview", "gameplay");
    // 29.
    startBookkeeping();
    // 30: the publisher SDK comes with its work.
    return true;
}

void DelvixGame::translateCatalogs()
{
    const Translate lookup = [](const std::string& key) {
        return moFileLib::moFileReaderSingleton::GetInstance()->Lookup(key);
    };
    OreTable::instance().refresh(lookup);
    ItemCatalog::instance().refresh(lookup);
}

void DelvixGame::resetRuntimeMembers()
{
    keys_.clear();
    steer_ = {};
    touchVector_ = {};
    fallSpeed_ = 0;
    // The joystick steers unless the profile asks for touch regions.
    joystickActive_ = !isTouchInputMode(ScoreUtil::instance().record().inputMode);
    playerTileX_ = 28;
    playerTileY_ = 4;
    animationKind_ = 0;
    animationFrame_ = 0;
    gameMode_ = kModePlay;
    gameState_ = kStateNone;
    gameOver_ = false;
    paused_ = false;
    digCooldown_ = 0.3F;
    isDigging_ = false;
    shakeOffset_ = 0;
}

void DelvixGame::resetPersistentDefaults()
{
    const std::int32_t carried = ScoreUtil::instance().record().moneyCopy;
    state_ = newGameSlot(carried > kStartMoney ? carried : kStartMoney);
}

void DelvixGame::loadAtlases()
{
    for (const char* atlas : kAtlases) {
        std::string error;
        if (!stage::SpriteFrameCache::instance().addSpriteFramesWithFile(atlas, &error))
            stage::reportAssetFailure(error);
    }
}

bool DelvixGame::createMaps()
{
    auto container = stage::Layer::create();
    container->setAnchorPoint({0, 0});
    container->setPosition(0, 0);
    addChild(container, kDepthMapContainer);
    mapContainer_ = container.get();

    const auto upper = stage::TileMap::create(kUpperMapFile);
    if (!upper)
        return false;
    upper->setPosition(0, 0);
    mapContainer_->addChild(upper, kDepthMaps);
    if (auto* game = upper->getLayer("game"))
        game->setTextureFilter(stage::TextureFilter::Linear);
    mapContainer_->setScale(mapScale_);
    mapUpper_ = upper.get();

    const auto lower = stage::TileMap::create(kLowerMapFile);
    if (!lower)
        return false;
    lower->setPosition(0, kLowerMapOffsetY);
    mapContainer_->addChild(lower, kDepthMaps);
    if (auto* game = lower->getLayer("game"))
        game->setTextureFilter(stage::TextureFilter::Linear);
    mapLower_ = lower.get();

    // The grid is the truth of the tiles from here on; the maps draw what it holds.
    mirror_.attach(mapUpper_, mapLower_);
    grid_ = mirror_.copyGrid();
    grid_.setObserver(&mirror_);
    return true;
}

void DelvixGame::createPlayerAndLight()
{
    auto miner = stage::Sprite::createWithSpriteFrameName(kMinerFrame);
    miner->setScale(mapScale_);
    addChild(miner, kDepthMiner);
    playerSprite_ = miner.get();

    auto light = stage::Sprite::create(kLightFile);
    if (auto* texture = light->getTexture())
        texture->setFilter(stage::TextureFilter::Linear);
    light->setPosition(screenCenter_);
    light->setOpacity(0);
    addChild(light, kDepthLight);
    lightSprite_ = light.get();
    struct Cover {
        stage::Vec2 anchor;
        stage::Vec2 position;
    };
    for (const Cover& c : {Cover{{1, 0.5F}, {0, 256}}, Cover{{0, 0.5F}, {512, 256}}}) {
        auto cover = stage::Sprite::create(kLightCoverFile);
        if (auto* texture = cover->getTexture())
            texture->setFilter(stage::TextureFilter::Linear);
        cover->setOpacity(0);
        cover->setAnchorPoint(c.anchor);
        cover->setPosition(c.position);
        light->addChild(cover, kDepthLight);
    }

    playerSprite_->setPosition(screenCenter_);
}

void DelvixGame::startNewGameOrContinue()
{
    ScoreUtil& profile = ScoreUtil::instance();
    if (profile.profile().newGameRequested() == 1) {
        loadMoney(kPlayerSlot);
        if (state_.block.money < kStartMoney)
            state_.block.money = kStartMoney;
        randomizeLevel();
        // The tutorial question (after 2 s) comes with the game's dialogs.
        return;
    }
    loadLevel(kPlayerSlot);
    updateLightTorchEffect();
    if (state_.block.spareOne < 1)
        state_.block.spareOne = 1;
    // The rate question (after 2 s, from the 8th start while unanswered) comes with the dialogs.
}

void DelvixGame::placePlayerAtStart()
{
    if (state_.block.savedTileX >= 1 && state_.block.savedTileY >= 1) {
        // The container still shows the map's corner: gliding from there, the frame step
        // would drag the player tile across the mine, lifting fog and raising the best depth.
        setViewPointCenter(getPosForXY(state_.block.savedTileX, state_.block.savedTileY), true);
        setPlayerPos(state_.block.savedTileX, state_.block.savedTileY);
        return;
    }
    playerTileX_ = kHouseTile.x;
    playerTileY_ = kHouseTile.y;
    setViewPointCenter(getPosForXY(kHouseTile.x, kHouseTile.y), true);
}

void DelvixGame::createSkyAndSurface()
{
    auto sky = DelvixSkyAndSurfaceLayer::create();
    sky->setGame(this);
    sky->setAnchorPoint({0, 0});
    sky->setScale(1);
    sky->setPosition(getPositionAt(0, 5, "game"));
    mapContainer_->addChild(sky, kDepthSky);
}

void DelvixGame::updateHouseSprite()
{
    if (houseSprite_) {
        houseSprite_->removeFromParent();
        houseSprite_ = nullptr;
    }
    const int level = ScoreUtil::instance().record().houseLevel;
    const bool built = level >= 2 && level < 2 + static_cast<int>(kHouseStageFrames.size());
    auto house = stage::Sprite::createWithSpriteFrameName(
        built ? kHouseStageFrames[static_cast<std::size_t>(level - 2)] : kTentFrame);
    house->setScale(kHouseScale);
    house->setAnchorPoint({0.5F, 0});
    house->setPosition(getPositionAt(34, 4, "game"));
    mapContainer_->addChild(house, kDepthBuildings, kTagBuildings);
    houseSprite_ = house.get();
}

void DelvixGame::createSurfaceBuildings()
{
    const auto place = [this](const stage::RefPtr<stage::Sprite>& sprite, int column) {
        sprite->setScale(1);
        sprite->setAnchorPoint({0.5F, 0});
        sprite->setPosition(getPositionAt(static_cast<float>(column), 4, "game"));
        mapContainer_->addChild(sprite, kDepthBuildings, kTagBuildings);
    };
    place(stage::Sprite::create(kSaloonFile), 38);
    place(stage::Sprite::create(kBankFile), 43);
    auto marker = stage::Sprite::createWithSpriteFrameName(kMinerFrame);
    marker->setVisible(false);
    place(marker, 43);
    mapMarker_ = marker.get();
}

void DelvixGame::decorateSurface()
{
    for (int column : kDecorationColumns)
        setGID(kDecorationGid, column, 4, "front");
}

void DelvixGame::startBookkeeping()
{
    schedule([this](float elapsed) { updateAutosave(elapsed); }, timer::kAutosave, kAutosaveInterval);
    showStatistics();
    ScoreUtil& profile = ScoreUtil::instance();
    profile.record().stat(LifetimeStat::GamesStarted) += 1;
    state_.block.statSessions += 1;
    updateElapsedTime();
    profile.updateElapsedTime();
    schedule([this](float elapsed) { updateTimeStat(elapsed); }, timer::kTimeStat, kTimeStatInterval);
}

} // namespace delvix
