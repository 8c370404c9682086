// The game catalogs: rows by id, the ore table's closing row, and the translated copies.
#include "world/catalog/HouseUpgradeTexts.h"
#include "world/catalog/InputModes.h"
#include "world/catalog/ItemCatalog.h"
#include "world/catalog/OreTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace delvix;

namespace {

// Brackets every key and remembers what it was asked.
struct FakeCatalog {
    std::vector<std::string> asked;
    // The returned function holds a pointer to this object, so the FakeCatalog must outlive its
    // use. Keys are recorded in the order asked, repeats included.
    Translate translate()
    {
        return [this](const std::string& key) {
            asked.push_back(key);
            return "<" + key + ">";
        };
    }
};

} // namespace

TEST(ItemCatalog, EveryItemIsFoundByItsIdAndNothingElseIs)
{
    // Ids run without gaps from 0 to kCount - 1, and the first values outside either end give
    // null.
    for (int id = 0; id < item::kCount; ++id) {
        const ItemRecord* row = ItemCatalog::findById(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->id, id);
    }
    EXPECT_EQ(ItemCatalog::findById(-1), nullptr);
    EXPECT_EQ(ItemCatalog::findById(item::kCount), nullptr);
    ItemCatalog catalog;
    // The instance methods answer an unknown id with an empty string, where findById gives null.
    EXPECT_EQ(catalog.name(15), "");
    EXPECT_EQ(catalog.description(-3), "");
}

TEST(ItemCatalog, RowsCarryTheirPricesFlagsAndPictures)
{
    const ItemRecord& teleport = *ItemCatalog::findById(item::kTeleport);
    EXPECT_EQ(teleport.prices[0], 3000);
    EXPECT_EQ(teleport.picture, "teleport.png");
    const ItemRecord& cart = *ItemCatalog::findById(item::kMiningCart);
    EXPECT_EQ(cart.prices, (std::array<int, 10>{500, 700, 1000, 1200, 1500, 2000, 2500, 3000, 4000, 5000}));
    const ItemRecord& lamp = *ItemCatalog::findById(item::kLamp);
    // The price list has ten places and missing initialisers are zero, so the lamp's last six
    // prices are expected to be 0.
    EXPECT_EQ(lamp.prices, (std::array<int, 10>{1000, 2000, 5000, 10000}));
    EXPECT_EQ(ItemCatalog::findById(item::kHouseUpgrade)->prices[3], 10000);
    for (int notSold : {item::kLift, item::kRemove}) {
        const ItemRecord& row = *ItemCatalog::findById(notSold);
        EXPECT_EQ(row.shop, 0);
        EXPECT_EQ(row.use, 0);
        EXPECT_EQ(row.prices[0], 0);
    }
    // Compares isLevelItem with the flags of every row, so a new item has to agree in both places.
    for (const ItemRecord& row : kItemRecords) {
        EXPECT_EQ(isLevelItem(row.id), row.shop == 1 && row.use == 0) << row.id;
    }
    // Keys are compared letter by letter, line break included, because this exact text is what a
    // translation is looked up by.
    EXPECT_EQ(ItemCatalog::findById(item::kMap)->descriptionKey, "Shows a part\nof map");
    EXPECT_EQ(ItemCatalog::findById(item::kMiningCart)->descriptionKey, "Increse mining\ncart capacity");
}

TEST(ItemCatalog, RefreshTranslatesNamesAndDescriptionsFromTheUnchangedKeys)
{
    ItemCatalog catalog;
    EXPECT_EQ(catalog.name(item::kMedicPack), "Medic pack") << "before any refresh the copy is the key";
    FakeCatalog fake;
    catalog.refresh(fake.translate());
    // Each item asks for two keys, its name and its description.
    EXPECT_EQ(fake.asked.size(), 2U * item::kCount);
    EXPECT_EQ(catalog.name(item::kMedicPack), "<Medic pack>");
    EXPECT_EQ(catalog.description(item::kMedicPack), "<Boost up\nplayer's stamina>");
    EXPECT_EQ(ItemCatalog::findById(item::kMedicPack)->nameKey, "Medic pack");
    // Starting from the previous copy would give "<Robot upgrade>!", so the result shows that the
    // key itself is untouched.
    catalog.refresh([](const std::string& key) { return key + "!"; });
    EXPECT_EQ(catalog.name(item::kRobotUpgrade), "Robot upgrade!") << "a second refresh starts from the key";
}

TEST(OreTable, LookupsFindTheFirstRowOfAGidOrTheClosingRow)
{
    // The lookup returns the first row with a gid, so a repeated gid would give the earlier row
    // and fail here.
    for (std::size_t row = 0; row < kOreClosingRow; ++row) {
        EXPECT_EQ(oreRowOf(kOreRecords[row].gid), row);
    }
    for (int absent : {59, 1, 0, -1, 60, 65, 40}) {
        const OreRecord& r = findOre(absent);
        // Compares addresses: a missing gid gives a reference to the closing row itself, so
        // callers never get null and can read its zero value and empty texts. The -1 in the list
        // is that row's own gid.
        EXPECT_EQ(&r, &kOreRecords[kOreClosingRow]) << absent;
        EXPECT_EQ(r.gid, -1);
        EXPECT_EQ(r.value, 0);
        EXPECT_TRUE(r.nameKey.empty());
        EXPECT_TRUE(r.picture.empty());
    }
    EXPECT_EQ(findOre(56).value, 500);
    EXPECT_EQ(findOre(56).nameKey, "Platinum");
    EXPECT_EQ(findOre(49).picture, "49_block_white_small.png");
    EXPECT_EQ(findOre(41).value, 0);
    EXPECT_EQ(findOre(64).value, 1000);
    std::set<int> gids;
    for (std::size_t row = 0; row < kOreClosingRow; ++row) {
        gids.insert(kOreRecords[row].gid);
    }
    EXPECT_EQ(gids.size(), kOreClosingRow) << "no gid has two rows";
}

TEST(OreTable, RefreshLeavesTheClosingRowEmptyAndSharedKeysShareATranslation)
{
    OreTable table;
    FakeCatalog fake;
    table.refresh(fake.translate());
    // One lookup is made for each ordinary row, even where rows share a key. An empty key would
    // have come back from the fake as "<>".
    EXPECT_EQ(fake.asked.size(), kOreClosingRow) << "the empty key is never looked up";
    EXPECT_EQ(table.name(50), "<Coal>");
    EXPECT_EQ(table.name(51), table.name(53));
    EXPECT_EQ(table.name(61), "<Gem>");
    EXPECT_EQ(table.name(64), table.name(62));
    EXPECT_EQ(table.name(59), "");
    // Takes a row index, not a gid: row 1 and gid 50 both lead to coal. An index beyond the table
    // gives an empty name.
    EXPECT_EQ(table.nameOfRow(kOreClosingRow), "");
    EXPECT_EQ(table.nameOfRow(99), "");
    EXPECT_EQ(table.nameOfRow(1), "<Coal>");
}

TEST(HouseUpgradeTexts, TheTextFollowsTheHouseLevel)
{
    HouseUpgradeTexts texts;
    // House levels start at 1 and text indices at 0, so level 1 reads the text at index 0.
    EXPECT_EQ(texts.forHouseLevel(1), "Unlock\nstatistics");
    EXPECT_EQ(texts.forHouseLevel(2), "Unlock\nlist of ores");
    EXPECT_EQ(texts.forHouseLevel(3), "Unlock\nautosave");
    EXPECT_EQ(texts.forHouseLevel(4), "Unlock\nteleport");
    for (int level : {5, 6, 7}) {
        EXPECT_EQ(texts.forHouseLevel(level), "Coming soon");
    }
    // Only levels 1 to 7 have a text, the last three sharing one; anything outside gives an empty
    // string.
    for (int level : {0, -1, 8, 100}) {
        EXPECT_EQ(texts.forHouseLevel(level), "") << level;
    }
    EXPECT_EQ(HouseUpgradeTexts::key(7), "");
    // Refreshing changes the copies in this object, while the static keys keep their text for the
    // next language change.
    texts.refresh([](const std::string& key) { return "zh:" + key; });
    EXPECT_EQ(texts.text(0), "zh:Unlock\nstatistics");
    EXPECT_EQ(HouseUpgradeTexts::key(0), "Unlock\nstatistics");
    EXPECT_EQ(texts.text(7), "");
}

TEST(InputModes, FourModesWithPicturesAndTranslatedNames)
{
    InputModes modes;
    // Stops the test on null, since the next line reads through the pointer.
    ASSERT_NE(InputModes::record(inputmode::kTouchLeft), nullptr);
    EXPECT_EQ(InputModes::record(inputmode::kTouchLeft)->picture, "images/options/btn_touchL.png");
    EXPECT_EQ(InputModes::record(inputmode::kJoystickRight)->nameKey, "Joystick, right");
    // Valid modes are 0 to 3. Outside them the record is null, while the name lookup further down
    // gives an empty string.
    EXPECT_EQ(InputModes::record(4), nullptr);
    EXPECT_EQ(InputModes::record(-1), nullptr);
    EXPECT_FALSE(isTouchInputMode(inputmode::kJoystickLeft));
    EXPECT_TRUE(isTouchInputMode(inputmode::kTouchRight));
    FakeCatalog fake;
    modes.refresh(fake.translate());
    EXPECT_EQ(modes.name(inputmode::kJoystickLeft), "<Joystick, left>");
    EXPECT_EQ(modes.name(9), "");
    // Exactly one lookup per mode; asking for the name of mode 9 adds none.
    EXPECT_EQ(fake.asked.size(), 4U);
}
