// Digging in a real game scene: the stroke rhythm and its crack stages, resuming a cracked
// tile, the backpack, first discoveries, the final gem and the stamina a dig costs.
#include "PlayFixture.h"

#include "l10n/moFileReader.h"
#include "world/GameHudView.h"
#include "world/catalog/OreTable.h"
#include "world/rules/TileIds.h"

#include <filesystem>

using namespace delvix;
using playtest::PlayTest;

namespace {

constexpr int kX = 50;
constexpr int kY = 60;

/// Keeps the stamina and free-slot read-outs the game sends to its HUD.
class ReadoutHud : public GameHudView {
public:
    int entranceIconType() const override { return 0; }
    void showEntranceMenu(int) override {}
    void hideEntranceMenu() override {}
    void hideHUD() override {}
    void showSaloon() override {}
    void showHouse() override {}
    void showBank() override {}
    void showUseMenu() override {}
    void updateHealth(float percent) override { health.push_back(percent); }
    void updateMoney(unsigned) override {}
    void updateBackpackCapacity(int freePlaces) override { free.push_back(freePlaces); }

    // Each value is kept in order of arrival, so a test can check how often the game reported as
    // well as what it reported.
    std::vector<float> health;
    std::vector<int> free;
};

class DiggingPlay : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // tested before game_ is used here.
        if (HasFatalFailure())
            return;
        // The miner stands in a tunnel with earth all around.
        for (int x = kX - 12; x <= kX + 1; ++x)
            setColumn(x, kY - 2, {2, 2, x == kX ? 13 : 2, 2, 2});
        placeMiner(kX, kY);
        // Sounds from setting up the scene are dropped, so that the effect counts in the tests
        // start with their own digging.
        audio_->clear();
    }

    /// Digs out tile (x, kY) of "game" holding `gid`, as a finished dig does.
    void digOut(int x, int gid)
    {
        // This goes straight to the end of a dig, with no key held and no time stepped, for tests
        // that care only about what the tile yields.
        game_->setGID(gid, x, kY, "game");
        game_->processTileDig(x, kY, true);
    }
};

} // namespace

TEST_F(DiggingPlay, ATileOfOneAndAHalfSecondsTakesFourStrokesShowingStagesFiveSixSeven)
{
    ASSERT_FLOAT_EQ(game_->getDigTime(), 1.5F);
    game_->setGID(tile::kRock, kX - 2, kY, "game");  // rock is never dug: the push ends there
    const float stamina = game_->block().health;
    const int earth = game_->block().statEarthDug;

    // The 1.5 seconds split into four quarters of 0.375 s, one per stroke. The first three strokes
    // leave cracks 5, 6 and 7 on the front layer, and the fourth opens the tile and clears the
    // crack.
    const int strokes = holdKey(stage::KeyCode::left, 3.0F, kX - 1, kY);

    EXPECT_EQ(strokes, 4);
    EXPECT_EQ(stagesSeen(), (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(isGidWalkable(game_->getGID(kX - 1, kY, "game")));
    EXPECT_EQ(game_->getGID(kX - 1, kY, "front"), 0);
    // Each of the three crack stages costs 0.5 stamina and the last stroke costs none: 3 x 0.5 =
    // 1.5.
    EXPECT_FLOAT_EQ(game_->block().health, stamina - 1.5F);
    EXPECT_EQ(game_->block().statEarthDug, earth + 1);
    EXPECT_EQ(ScoreUtil::instance().record().stat(LifetimeStat::EarthDug), 1);
    EXPECT_EQ(effectsPlayed("sound/dirt.wav"), 4);  // once per stroke
    EXPECT_FALSE(game_->isDigging());
    EXPECT_FALSE(game_->isScheduled(timer::kDigUpdate));
}

TEST_F(DiggingPlay, ResumingACrackedTileKeepsTheQuartersItsCrackShows)
{
    // A crack tells how many quarters are already done: 5 stands for one, so 0.75 of the time and
    // three strokes remain, and 7 stands for three, so one stroke is left.
    const struct {
        int crack;
        float leftShare;
        int strokes;
    } cases[] = {{0, 1.0F, 4}, {5, 0.75F, 3}, {6, 0.5F, 2}, {7, 0.25F, 1}};
    for (const auto& c : cases) {
        // Cracks 0, 5, 6 and 7 give columns 49, 39, 37 and 35. The step of two leaves room for the
        // miner's own tile at x + 1 without reusing a tile that an earlier case opened.
        const int x = kX - 1 - 2 * c.crack;  // a fresh tile for each case
        game_->setGID(13, x + 1, kY, "game");
        placeMiner(x + 1, kY);
        game_->setGID(c.crack, x, kY, "front");
        // Starting the dig directly lets the remaining time be read before any frame has used some
        // of it up.
        game_->startDig(x, kY, 1, 1.0F);
        ASSERT_TRUE(game_->isDigging()) << "crack " << c.crack;
        EXPECT_FLOAT_EQ(game_->digTimeLeft(), c.leftShare * game_->digTimeTotal()) << "crack " << c.crack;
        // The probing dig must be over before holdKey starts, or its strokes would mix with the
        // ones counted below. The six frames give the update time to unschedule itself.
        game_->endPickStroke();
        step(6);
        ASSERT_FALSE(game_->isScheduled(timer::kDigUpdate));
        EXPECT_EQ(holdKey(stage::KeyCode::left, 3.0F, x, kY), c.strokes) << "crack " << c.crack;
        EXPECT_TRUE(isGidWalkable(game_->getGID(x, kY, "game"))) << "crack " << c.crack;
    }
}

TEST_F(DiggingPlay, APushIsRefusedForRockPassableTilesTheSurfaceAndFromTheHoldingMapTile)
{
    // Each row spoils one condition. The last two push at the same tile, 2, and differ in what
    // blocks them: a background of 0 in one, the miner's own tile 8 in the other.
    const struct {
        const char* what;
        int here;
        int target;
        int background;
    } cases[] = {
        {"rock", 13, tile::kRock, playtest::kUnder},
        {"a tunnel", 13, 13, playtest::kUnder},
        {"a tile that is not underground", 13, 2, 0},
        {"from the holding map tile", 8, 2, playtest::kUnder},
    };
    for (const auto& c : cases) {
        game_->setGID(c.here, kX, kY, "game");
        game_->setGID(c.target, kX - 1, kY, "game");
        game_->setGID(c.background, kX - 1, kY, "background");
        game_->startDig(kX - 1, kY, 1, 1.0F);
        EXPECT_FALSE(game_->isDigging()) << c.what;
    }
    EXPECT_EQ(effectsPlayed("sound/dirt.wav"), 0);
}

TEST_F(DiggingPlay, OresFillTheBackpackToItsCapacityAndTheNextIsLostWithTheFullMessage)
{
    ASSERT_EQ(game_->getBackpackCapacity(), 10);
    // Nine pieces leave one of the ten places free, so the full message must not appear yet. The
    // gold that follows takes the last place and triggers it at once, before anything is lost.
    for (int i = 0; i < 9; ++i) {
        digOut(kX - 1 - i, tile::kIron);
        EXPECT_NE(message(), "Backpack is full!") << "piece " << i + 1;
    }
    digOut(kX - 10, tile::kGold);
    EXPECT_EQ(game_->backpack().size(), 10U);
    EXPECT_EQ(message(), "Backpack is full!");

    digOut(kX - 11, tile::kCoal);
    EXPECT_EQ(game_->backpack().size(), 10U);
    // The coal finds no room and pushes nothing out, so the gold is still the last piece. It
    // counts as dug all the same, which makes the statistics 11 against 10 pieces carried.
    EXPECT_EQ(game_->backpack().back(), tile::kGold);
    EXPECT_EQ(message(), "Backpack is full!");
    EXPECT_EQ(game_->block().statOresDug, 11);
    EXPECT_EQ(ScoreUtil::instance().record().stat(LifetimeStat::OresDug), 11);
}

TEST_F(DiggingPlay, TheFirstPieceOfEachKindIsAnnouncedWithItsWorthAndSoundOnce)
{
    const struct {
        int gid;
        const char* message;  // nullptr: no discovery
    } digs[] = {
        {tile::kRuby, "You have discovered a Ruby worth 40!"},
        {tile::kRuby, nullptr},
        {tile::kPlatinum, "You have discovered a Platinum worth 500!"},
        {tile::kRuby, nullptr},
    };
    int found = 0;
    int x = kX - 1;
    for (const auto& d : digs) {
        // The previous announcement is removed first. Otherwise the second ruby, which should say
        // nothing, would still show the text of the first.
        game_->removeChildByTag(80);
        digOut(x--, d.gid);
        // The running total goes 1, 1, 2, 2, so a sound played for an already known kind would
        // show up at once.
        found += d.message ? 1 : 0;
        EXPECT_EQ(message(), d.message ? d.message : "") << d.gid;
        EXPECT_EQ(effectsPlayed("sound/found.wav"), found) << d.gid;
    }
    EXPECT_EQ(game_->oreDiscovered()[tile::kRuby], 1);
    EXPECT_EQ(game_->oreDiscovered()[tile::kCoal], 0);
}

TEST_F(DiggingPlay, TheFirstQuarterOfTheGemWinsTheGameAndTheOthersAreOrdinaryPieces)
{
    digOut(kX - 1, tile::kGemBottomLeft);
    EXPECT_EQ(game_->gameState(), kStateMessageChain);
    EXPECT_EQ(game_->tutorialStep(), -1);
    EXPECT_EQ(effectsPlayed("sound/end_level.wav"), 1);
    // The end sound stays at one for the second quarter, while both quarters take a place in the
    // backpack.
    digOut(kX - 2, tile::kGemTopLeft);
    EXPECT_EQ(effectsPlayed("sound/end_level.wav"), 1);
    EXPECT_EQ(game_->backpack().size(), 2U);
}

TEST_F(DiggingPlay, AMapPieceAtTheLeftEdgeLiftsOnlyTheColumnsThatExist)
{
    // The fog is laid one row beyond the reach on either side, rows 54 to 66, and on column 6 just
    // past it, so that lifting too much is noticed as well as lifting too little.
    for (int y = kY - 6; y <= kY + 6; ++y) {
        for (int x : {0, 1, 5, 6, 99}) {
            game_->setGID(1, x, y, "fog");
            game_->setGID(playtest::kUnder, x, y, "background");
        }
    }
    game_->setGID(tile::kMapPiece, 0, kY, "game");
    game_->processTileDig(0, kY, true);
    EXPECT_EQ(message(), "Yau have revealed new part of the map");
    for (int y = kY - 6; y <= kY + 6; ++y) {
        // The piece at (0, 60) reaches five tiles each way: rows 55 to 65 and columns 0 to 5,
        // since columns -5 to -1 do not exist.
        const bool inRows = y >= kY - 5 && y <= kY + 5;
        for (int x : {0, 1, 5}) {
            EXPECT_EQ(game_->getGID(x, y, "fog"), inRows ? 0 : 1) << x << "," << y;
        }
        EXPECT_EQ(game_->getGID(6, y, "fog"), 1) << "6," << y;
        EXPECT_EQ(game_->getGID(99, y, "fog"), 1) << "99," << y;  // nothing wraps to the right edge
    }
    EXPECT_TRUE(game_->backpack().empty());
}

TEST_F(DiggingPlay, StaminaOfPointFourEndsTheGameAtTheNextCrackStage)
{
    // One crack stage costs 0.5, more than is left, so the value must stop at 0 and not reach
    // -0.1.
    game_->block().health = 0.4F;
    holdKey(stage::KeyCode::left, 1.0F, kX - 1, kY);

    EXPECT_FLOAT_EQ(game_->block().health, 0.0F);
    EXPECT_TRUE(game_->isPaused());
    EXPECT_EQ(game_->gameState(), kStateLoadAfterDeath);
    EXPECT_EQ(message(), "You have lost all of your stamina!!!");
    EXPECT_EQ(effectsPlayed("sound/end_level.wav"), 1);
    EXPECT_TRUE(std::filesystem::exists(DelvixGame::slotPath(1)));
    // Play has stopped: the dig is frozen at its first stage.
    const float left = game_->digTimeLeft();
    // Sixty more frames pass without using up any digging time, which shows that the dig itself
    // has stopped and not just the key.
    step(60);
    EXPECT_FLOAT_EQ(game_->digTimeLeft(), left);
    EXPECT_EQ(game_->getGID(kX - 1, kY, "front"), 5);
}

TEST_F(DiggingPlay, TheHudHearsEachStagesStaminaAndTheFreeSlotsWhileTheNameFliesIntoTheBackpack)
{
    ReadoutHud hud;
    game_->setHud(&hud);
    game_->block().health = 50;
    game_->setGID(tile::kRock, kX - 2, kY, "game");
    game_->setGID(tile::kEmerald, kX - 1, kY, "game");
    holdKey(stage::KeyCode::left, 3.0F, kX - 1, kY);

    // Starting from 50, each crack stage takes 0.5 and is reported on its own. The finished dig
    // then reports once that 9 of the 10 places are free.
    EXPECT_EQ(hud.health, (std::vector<float>{49.5F, 49.0F, 48.5F}));
    EXPECT_EQ(hud.free, std::vector<int>{9});
    // Even with -1, which names no ore, the call passes the free places on to the HUD.
    game_->showPutInBackpackAnimation(-1);
    EXPECT_EQ(hud.free, (std::vector<int>{9, 9}));

    const auto flyingName = [this]() -> const stage::Label* {
        // The label is found by its text and looked up afresh for each check, because it is
        // removed when the flight ends and a kept pointer would dangle.
        for (const auto& child : game_->getChildren())
            if (auto* label = dynamic_cast<const stage::Label*>(child.get()); label && label->getString() == "Emerald")
                return label;
        return nullptr;
    };
    game_->showPutInBackpackAnimation(tile::kEmerald);
    ASSERT_NE(flyingName(), nullptr);
    EXPECT_EQ(flyingName()->getZOrder(), 70);
    stepSeconds(0.5F);
    ASSERT_NE(flyingName(), nullptr);
    EXPECT_LT(flyingName()->getPosition().x, 400);
    stepSeconds(0.5F);
    EXPECT_EQ(flyingName(), nullptr) << "gone once it reached the backpack";
    // The HUD is a local of this test and the game outlives it, so the pointer has to be taken
    // back before the function returns.
    game_->setHud(nullptr);
}

TEST_F(DiggingPlay, MessagesAreShownInTheLanguageOfTheLoadedCatalog)
{
    auto* catalog = moFileLib::moFileReaderSingleton::GetInstance();
    const std::string path = stage::FileUtils::instance().fullPath("lng/zh_Ch.mo");
    ASSERT_EQ(catalog->ReadFile(path.c_str(), "ch"), moFileLib::kMoOk) << path;
    const std::string full = catalog->Lookup("Backpack is full!");
    std::string found = catalog->Lookup("You have discovered a %s worth %d!");
    // If the catalog handed back the English text, the comparisons at the end would pass without
    // proving that anything was translated.
    ASSERT_NE(full, "Backpack is full!");
    ASSERT_NE(found.find("%s"), std::string::npos);
    // The expected text is built by hand from the translated pattern. The position of %d is
    // searched for after the name is in place, since the name shifts it.
    found.replace(found.find("%s"), 2, OreTable::instance().name(tile::kRuby));
    found.replace(found.find("%d"), 2, "40");

    digOut(kX - 1, tile::kRuby);
    const std::string discovery = message();
    // Nine pieces are put in directly, replacing the ruby, so that the next dig fills the tenth
    // place and brings up the message.
    game_->backpack().assign(9, tile::kCoal);
    digOut(kX - 2, tile::kCoal);
    const std::string backpackFull = message();
    // The catalog is a singleton shared by all tests, so it is emptied again for those that expect
    // English. Both messages have already been copied into strings.
    catalog->ClearTable();

    EXPECT_EQ(discovery, found);
    EXPECT_EQ(backpackFull, full);
}
