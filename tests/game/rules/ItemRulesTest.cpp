// The item rules without a scene: prices by level, what money buys, level steps, where each
// item may be used on a grid, sign directions and the stock message in both word orders.
#include "world/rules/ItemRules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace delvix;

namespace {

// Sets the one level that belongs to the item and leaves the others at their defaults. Stock items
// and indices out of range change nothing, so the tables below can pass them too.
ItemLevels levelsWith(int index, int level)
{
    ItemLevels levels;
    switch (index) {
    case item::kLamp: levels.lamp = level; break;
    case item::kMiningCart: levels.cart = level; break;
    case item::kPickaxe: levels.pickaxe = level; break;
    case item::kRobotUpgrade: levels.robot = level; break;
    case item::kHouseUpgrade: levels.house = level; break;
    default: break;
    }
    return levels;
}

} // namespace

TEST(ItemRules, StockItemsCostTheirFirstPriceAndLevelItemsThePriceOfTheirNextLevel)
{
    struct Case {
        int index;
        // The level owned now, so the price is that of the one after it: a lamp at level 1 costs
        // 1000 to bring to level 2.
        int level;  // of the level item; ignored by stock items
        int price;
    };
    // A price of 0 means there is nothing to buy. It is the answer for a lamp at its last level 5,
    // a pickaxe at 11, and the indices -1 and kCount outside the list.
    const Case cases[] = {
        {item::kLadder, 0, 5},           {item::kSupport, 0, 3},        {item::kMap, 0, 30},
        {item::kMedicPack, 0, 10},       {item::kLift, 0, 0},           {item::kSign, 0, 5},
        {item::kWalkway, 0, 15},         {item::kTeleport, 0, 3000},    {item::kRemove, 0, 0},
        {item::kRobot, 0, 50},           {item::kLamp, 1, 1000},        {item::kLamp, 2, 2000},
        {item::kLamp, 4, 10000},         {item::kLamp, 5, 0},           {item::kLamp, 0, 0},
        {item::kLamp, -1, 1000},         {item::kLamp, -2, 0},          {item::kMiningCart, 1, 500},
        {item::kMiningCart, 6, 2000},    {item::kMiningCart, 10, 5000}, {item::kMiningCart, 11, 0},
        {item::kPickaxe, 3, 1000},       {item::kPickaxe, 10, 5000},    {item::kPickaxe, 11, 0},
        {item::kRobotUpgrade, 1, 500},   {item::kRobotUpgrade, 9, 3000}, {item::kRobotUpgrade, 11, 0},
        {item::kHouseUpgrade, 0, 0},     {item::kHouseUpgrade, 1, 2000}, {item::kHouseUpgrade, 4, 10000},
        {item::kHouseUpgrade, 5, 0},     {item::kHouseUpgrade, 100, 0}, {-1, 0, 0},
        {item::kCount, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.index << " at level " << c.level);
        EXPECT_EQ(priceForNewItem(c.index, levelsWith(c.index, c.level)), c.price);
    }
}

TEST(ItemRules, OnlyTheLevelOfTheItemItselfDecidesItsPrice)
{
    // Levels at which the upgrades are used up, to show that this does not touch the price of
    // stock items.
    const ItemLevels high{5, 11, 11, 11, 5};
    EXPECT_EQ(priceForNewItem(item::kLadder, high), 5);
    EXPECT_EQ(priceForNewItem(item::kRobot, high), 50);
    ItemLevels mixed = high;
    // Lowering one level brings back the price of that item alone: the pickaxe costs 800 again and
    // the lamp stays at 0.
    mixed.pickaxe = 2;
    EXPECT_EQ(priceForNewItem(item::kPickaxe, mixed), 800);
    EXPECT_EQ(priceForNewItem(item::kLamp, mixed), 0);
}

TEST(ItemRules, MoneyBuysAPositivePriceItCoversReadAsUnsigned)
{
    // Needs a price above 0 and at least that much money, so having exactly the price is enough.
    EXPECT_FALSE(canAfford(4, 5));
    EXPECT_TRUE(canAfford(5, 5));
    EXPECT_FALSE(canAfford(1000, 0)) << "a price of 0 is not for sale";
    EXPECT_FALSE(canAfford(1000, -3));
    // Read as unsigned, -1 is the largest possible amount and covers any positive price.
    EXPECT_TRUE(canAfford(-1, 3000)) << "money is compared as an unsigned number";
}

TEST(ItemRules, UpgradesStepFromTheirFirstLevel)
{
    // Levels below 1 count as level 1, so the first upgrade leads to 2 whatever the old value was.
    // From there each one adds 1.
    EXPECT_EQ(nextRobotLevel(-4), 2);
    EXPECT_EQ(nextRobotLevel(0), 2);
    EXPECT_EQ(nextRobotLevel(1), 2);
    EXPECT_EQ(nextRobotLevel(7), 8);
    EXPECT_EQ(nextHouseLevel(0), 2);
    EXPECT_EQ(nextHouseLevel(1), 2);
    EXPECT_EQ(nextHouseLevel(4), 5);
    // The robot itself is bought into stock, while its upgrade raises a level and has a purchase
    // kind of its own.
    EXPECT_EQ(purchaseKindOf(item::kLadder), PurchaseKind::Stock);
    EXPECT_EQ(purchaseKindOf(item::kRobot), PurchaseKind::Stock);
    EXPECT_EQ(purchaseKindOf(item::kRobotUpgrade), PurchaseKind::RobotUpgrade);
    EXPECT_EQ(purchaseKindOf(item::kHouseUpgrade), PurchaseKind::HouseUpgrade);
}

TEST(ItemRules, EachUsableItemBuildsItsTileOrActsOnTheMiner)
{
    struct Case {
        int index;
        // Where the item acts: on the miner's own tile, on the tile next to him, or on the miner
        // himself.
        UseTarget target;
        UseEffect effect;
        // The tile that gets built, or 0 for items that change no tile.
        int gid;
        // The entrance icon that comes with the built tile. In this table just the sign and the
        // teleport have one.
        int icon;
    };
    const Case cases[] = {
        {item::kLadder, UseTarget::Here, UseEffect::Build, tile::kLadder, entrance::kNone},
        {item::kSupport, UseTarget::Here, UseEffect::Build, tile::kSupport, entrance::kNone},
        {item::kMap, UseTarget::Miner, UseEffect::RevealMap, 0, entrance::kNone},
        {item::kMedicPack, UseTarget::Miner, UseEffect::Heal, 0, entrance::kNone},
        {item::kSign, UseTarget::Here, UseEffect::Build, 19, entrance::kTurnSign},
        {item::kWalkway, UseTarget::Beside, UseEffect::Build, tile::kWalkway, entrance::kNone},
        {item::kTeleport, UseTarget::Here, UseEffect::Build, tile::kTeleport, entrance::kTeleport},
        {item::kRobot, UseTarget::Miner, UseEffect::Robot, 0, entrance::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.index);
        const ItemUseRule* rule = itemUseRuleFor(c.index);
        // Has to stop here on null, since the next lines read through the pointer.
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->target, c.target);
        EXPECT_EQ(rule->effect, c.effect);
        EXPECT_EQ(rule->gid, c.gid);
        EXPECT_EQ(rule->icon, c.icon);
    }
    // Items without a use rule give null, and so do indices out of range, so callers have to check
    // before they read the rule.
    for (int index : {item::kLift, item::kLamp, item::kMiningCart, item::kPickaxe, item::kRemove,
                      item::kRobotUpgrade, item::kHouseUpgrade, -1, item::kCount}) {
        EXPECT_EQ(itemUseRuleFor(index), nullptr) << "item " << index;
    }
}

TEST(ItemRules, StructuresAreBuiltOnlyIntoEmptyOrDugOutGround)
{
    // Both items have a rule, so the pointers can be read without a check.
    const ItemUseRule& ladder = *itemUseRuleFor(item::kLadder);
    const ItemUseRule& map = *itemUseRuleFor(item::kMap);
    // Only 0 and 11 to 13 take a structure. The list holds 9 and 14 beside that range, and rock,
    // earth and built tiles as well.
    for (int here : {0, 1, 2, 8, 9, 11, 12, 13, 14, 19, 20, 23, 39, 50}) {
        // A new grid for each id, solid earth except for the one tile under test.
        MineGrid grid(10, 10, tile::kEarthFirst);
        grid.setGID(here, 4, 5, MineLayer::Game);
        const ItemPlacement at = placementFor(ladder, grid, {4, 5}, false);
        EXPECT_EQ(at.allowed, here == 0 || (here >= 11 && here <= 13)) << "on id " << here;
        // The target tile is filled in even when the placement is refused.
        EXPECT_EQ(at.tile, (TileCoord{4, 5}));
        EXPECT_TRUE(placementFor(map, grid, {4, 5}, false).allowed) << "a map works anywhere";
    }
}

TEST(ItemRules, AWalkwayGoesBesideTheMinerInsideTheMineWhateverHeStandsOn)
{
    const ItemUseRule& walkway = *itemUseRuleFor(item::kWalkway);
    MineGrid grid(10, 10, tile::kEmpty);
    // The miner's own tile holds a ladder and the one on his left earth. On his right the grid
    // stays empty, so one setup covers a free and a blocked side.
    grid.setGID(tile::kLadder, 4, 5, MineLayer::Game);
    grid.setGID(tile::kEarthFirst, 3, 5, MineLayer::Game);

    // The last argument is true when the miner faces left. Here it is false, so the target is
    // column 4 + 1 = 5.
    const ItemPlacement right = placementFor(walkway, grid, {4, 5}, false);
    EXPECT_TRUE(right.allowed) << "the miner's own ladder is not tested";
    EXPECT_EQ(right.tile, (TileCoord{5, 5}));
    const ItemPlacement left = placementFor(walkway, grid, {4, 5}, true);
    EXPECT_FALSE(left.allowed) << "earth on the left";
    EXPECT_EQ(left.tile, (TileCoord{3, 5}));

    // The grid has columns 0 to 9, so the targets 10 and -1 lie outside and are refused.
    EXPECT_FALSE(placementFor(walkway, grid, {9, 5}, false).allowed) << "right edge";
    EXPECT_FALSE(placementFor(walkway, grid, {0, 5}, true).allowed) << "left edge";
    EXPECT_TRUE(placementFor(walkway, grid, {0, 5}, false).allowed);
}

TEST(ItemRules, SignsTurnThroughTheirFiveDirectionsAndBack)
{
    // Starts with the sign as it is placed and feeds each result into the next call. After five
    // steps it is back at 19, having shown each direction once and not in the order of the ids.
    std::vector<int> seen{tile::kSignPlaced};
    for (int i = 0; i < 5; ++i)
        seen.push_back(nextSignDirection(seen.back()));
    EXPECT_EQ(seen, (std::vector<int>{19, 15, 18, 16, 17, 19}));
    EXPECT_EQ(nextSignDirection(15), 18);
    // Tiles that are not signs have no next direction. 14 and 20 are the direct neighbours of the
    // sign ids 15 to 19.
    for (int gid : {-1, 0, 9, 14, 20, 23})
        EXPECT_EQ(nextSignDirection(gid), tile::kNone) << "id " << gid;
}

TEST(ItemRules, TheStockMessagePutsCountAndNameWhereTheFormatWantsThem)
{
    struct Case {
        const char* format;
        const char* expected;
    };
    // With the marker, which is removed wherever it stands, the name goes to the first conversion
    // and the count to the second, whatever their letters say: "%d %s" gives "Ladder 21". A double
    // percent sign prints one and uses up no argument. Further conversions and a lone percent sign
    // at the end are copied as plain text.
    const Case cases[] = {
        {"You have %d %s", "You have 21 Ladder"},
        {"你现在有 %d 个%s", "你现在有 21 个Ladder"},
        {"%s: %d", "Ladder: 21"},  // without the marker each goes to its own conversion
        {"{REVERSE}%s x%d", "Ladder x21"},
        {"%s{REVERSE} (%d)", "Ladder (21)"},
        {"{REVERSE}100%% %s, %d", "100% Ladder, 21"},
        // A catalog that gets the conversions wrong shows odd text but never reads past its arguments.
        {"{REVERSE}%s %d %s %d", "Ladder 21 %s %d"},
        {"{REVERSE}%d %s", "Ladder 21"},
        {"{REVERSE}no conversions%", "no conversions%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(stockMessage(c.format, "Ladder", 21), c.expected);
    }
}
