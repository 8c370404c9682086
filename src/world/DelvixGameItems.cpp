// The game scene's miner items: buying at the saloon, using from the use menu, and the sign
// and teleport actions of the HUD's entrance icon.
#include "world/DelvixGame.h"

#include "app/ScoreUtil.h"
#include "world/GameHudView.h"
#include "world/catalog/ItemCatalog.h"
#include "world/rules/ItemRules.h"
#include "world/rules/Stamina.h"

#include <cstdint>

namespace delvix {

namespace {

// Handles buying and using the miner's items, plus the sign and teleport actions. A purchase is
// priced from current levels, charged, and then either raises a level or adds to a stock count.
// Using an item checks stock, rule and placement before its effect runs, and only then is one
// piece taken and counted. Per-game values live in state_, while house level and lifetime counters
// live in the profile record.
bool isStockIndex(int index) { return index >= 0 && index < static_cast<int>(kSlotArraySize); }

// Money and counters are 32-bit and wrap rather than overflow.
std::int32_t addWrapping(std::int32_t value, std::int64_t delta)
{
    // Unsigned addition is modulo 2^32, so negative deltas work too: 100 plus -30 becomes 100 +
    // 4294967266, which wraps to 70. Signed addition would be undefined on overflow.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(delta));
}

} // namespace

// An index outside the stock array counts as 0, which also makes useMinerItem return before it
// indexes the array.
int DelvixGame::getMinerItemCount(int index) const
{
    return isStockIndex(index) ? state_.itemCount[static_cast<std::size_t>(index)] : 0;
}

int DelvixGame::getPriceForNewItem(int index) const
{
    const PersistentBlock& b = state_.block;
    // The house level comes from the profile, unlike the other four, which belong to the current
    // game.
    const ItemLevels levels{b.lampLevel, b.cartLevel, b.pickaxeLevel, b.robotLevel,
                            ScoreUtil::instance().record().houseLevel};
    return priceForNewItem(index, levels);
}

void DelvixGame::buyMinerItem(int index)
{
    // Taken before any level rises, because the price depends on the levels; the same figure is
    // used for the charge and both spending counters.
    const int price = getPriceForNewItem(index);
    PersistentBlock& b = state_.block;
    if (!canAfford(b.money, price))
        return;
    ProfileRecord& profile = ScoreUtil::instance().record();
    // Widened to 64 bits before negation, so that even the lowest 32-bit value can be negated.
    b.money = addWrapping(b.money, -static_cast<std::int64_t>(price));
    if (hud_)
        hud_->updateMoney(static_cast<std::uint32_t>(b.money));
    b.statMoneySpent = addWrapping(b.statMoneySpent, price);
    profile.stat(LifetimeStat::MoneySpent) = addWrapping(profile.stat(LifetimeStat::MoneySpent), price);

    switch (purchaseKindOf(index)) {
    case PurchaseKind::Lamp:
        b.lampLevel += 1;
        updateLightTorchEffect();
        break;
    case PurchaseKind::MiningCart:
        b.cartLevel += 1;
        // A larger cart changes the free space, and -1 refreshes that number without a flying
        // label.
        showPutInBackpackAnimation(-1);
        break;
    case PurchaseKind::Pickaxe:
        b.pickaxeLevel += 1;
        break;
    case PurchaseKind::RobotUpgrade:
        b.robotLevel = nextRobotLevel(b.robotLevel);
        showPutInBackpackAnimation(-1);
        break;
    case PurchaseKind::HouseUpgrade:
        profile.houseLevel = nextHouseLevel(profile.houseLevel);
        showPutInBackpackAnimation(-1);
        updateHouseSprite();
        // The house level sits in the profile, so it is saved at once; the other purchases do not
        // save here.
        ScoreUtil::instance().saveLocal();
        break;
    case PurchaseKind::Stock: {
        // Only catalog rows have a price, so the index is a stock index here.
        std::int32_t& count = state_.itemCount[static_cast<std::size_t>(index)];
        // Raised through the reference before the message is built, so a player holding 2 is told
        // 3.
        count += 1;
        showMessage(stockMessage(translated("You have %d %s"), ItemCatalog::instance().name(index), count), 1);
        break;
    }
    }
}

// Each early return leaves the stock untouched, so an item that cannot be placed is not used up.
void DelvixGame::useMinerItem(int index)
{
    if (getMinerItemCount(index) < 1)
        return;
    const ItemUseRule* rule = itemUseRuleFor(index);
    if (rule == nullptr)
        return;
    const TileCoord miner{playerTileX_, playerTileY_};
    const ItemPlacement place = placementFor(*rule, grid_, miner, facingLeft_);
    if (!place.allowed)
        return;

    switch (rule->effect) {
    case UseEffect::Build:
        setGID(rule->gid, place.tile.x, place.tile.y, "game");
        if (hud_ && rule->icon != entrance::kNone)
            hud_->showEntranceMenu(rule->icon);
        break;
    case UseEffect::RevealMap:
        revealMap(miner.x, miner.y, false);
        break;
    case UseEffect::Heal:
        state_.block.health = kFullStamina;
        if (hud_)
            hud_->updateHealth(kFullStamina);
        break;
    case UseEffect::Robot:
        placeRobot({miner, facingLeft_, state_.block.robotLevel});
        playSound("ROBOT_MOVE");
        break;
    }

    state_.itemCount[static_cast<std::size_t>(index)] -= 1;
    // The rule holds a pointer to the block's counter, so each item names its own statistic
    // without another switch.
    state_.block.*(rule->gameStat) += 1;
    ScoreUtil::instance().record().stat(rule->profileStat) += 1;
}

void DelvixGame::loopTroughSigns()
{
    // When the tile has no next sign, the result is kNone and the cell is left alone.
    const int next = nextSignDirection(getGID(playerTileX_, playerTileY_, "game"));
    if (next != tile::kNone)
        setGID(next, playerTileX_, playerTileY_, "game");
}

void DelvixGame::teleportToHouse()
{
    // The position must change first, since updateLight reads the background under the miner to
    // choose its fade. Passing true to revealMap keeps its message from showing.
    playerTileX_ = kHouseTile.x;
    playerTileY_ = kHouseTile.y;
    setViewPointCenter(getPosForXY(kHouseTile.x, kHouseTile.y), false);
    updateMenuForPlayerPos();
    revealMap(kHouseTile.x, kHouseTile.y, true);
    updateLight(false);
}

} // namespace delvix
