// What entering a tile does: entrance icons, the house and the sale at the saloon door.
#include "world/rules/PlaceReaction.h"

#include <gtest/gtest.h>

#include <vector>

using namespace delvix;

TEST(PlaceReaction, TheFirstMatchingRowDecides)
{
    struct Case {
        int gid;
        TileCoord at;
        PlaceAction action;
        int icon;
    };
    // The order of the rules matters where two match: id 19 at (37, 4) shows the sign although the
    // tile is the saloon's. The places count on row 4 alone, so (37, 5) hides the icon. Columns 38
    // and 39 leave the icon as it is, whereas column 36 hides it.
    const Case cases[] = {
        {15, {10, 40}, PlaceAction::ShowIcon, entrance::kTurnSign},
        {19, {37, 4}, PlaceAction::ShowIcon, entrance::kTurnSign},  // a sign wins over the saloon
        {23, {33, 4}, PlaceAction::ShowIcon, entrance::kTeleport},
        {0, {33, 4}, PlaceAction::AtHouse, entrance::kHouse},
        {0, {34, 4}, PlaceAction::AtHouse, entrance::kHouse},
        {0, {37, 4}, PlaceAction::AtSaloon, entrance::kSaloon},
        {0, {38, 4}, PlaceAction::LeaveIcon, entrance::kNone},
        {0, {39, 4}, PlaceAction::LeaveIcon, entrance::kNone},
        {0, {42, 4}, PlaceAction::ShowIcon, entrance::kBank},
        {0, {43, 4}, PlaceAction::ShowIcon, entrance::kBank},
        {0, {37, 5}, PlaceAction::HideIcon, entrance::kNone},
        {0, {36, 4}, PlaceAction::HideIcon, entrance::kNone},
        {14, {44, 4}, PlaceAction::HideIcon, entrance::kNone},
        {20, {10, 40}, PlaceAction::HideIcon, entrance::kNone},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "gid " << k.gid << " at " << k.at.x << ", " << k.at.y);
        const PlaceRule& rule = placeRuleFor(k.gid, k.at);
        EXPECT_EQ(rule.action, k.action);
        // For the other two actions the rule's icon has no use, so kNone in those rows just fills
        // the field and is not compared.
        if (k.action != PlaceAction::HideIcon && k.action != PlaceAction::LeaveIcon) {
            EXPECT_EQ(rule.icon, k.icon);
        }
    }
}

TEST(PlaceReaction, TheBackpackSellsAtTheOreTablesValues)
{
    struct Case {
        std::vector<int> backpack;
        int value;
    };
    // Each item adds its own value, so 50, 55, 57 and 54 give 23 together. An empty backpack gives
    // 0, and an id without a value adds nothing instead of spoiling the sum.
    const Case cases[] = {
        {{}, 0},
        {{50}, 2},
        {{50, 55, 57, 54}, 2 + 3 + 8 + 10},
        {{56, 58, 51, 61, 64}, 500 + 100 + 300 + 1000 + 1000},
        {{41, 2, 1, 99}, 0},  // the map piece and ids without a row are worth nothing
    };
    for (const Case& k : cases) {
        EXPECT_EQ(backpackSaleValue(k.backpack), k.value);
    }
}
