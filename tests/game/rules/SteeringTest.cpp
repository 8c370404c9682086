// Steering from the joystick, the touch regions and the held keys.
#include "world/rules/KeyTables.h"
#include "world/rules/Steering.h"

#include <gtest/gtest.h>

using namespace delvix;
using stage::KeyCode;

TEST(Steering, TheJoysticksDominantAxisSteersAloneAndSmallPushesCountAsNone)
{
    struct Case {
        stage::Vec2 velocity;
        Steer steer;
    };
    // The axes are compared by magnitude and the smaller one is zeroed. What is kept keeps its own
    // strength, so -0.16 stays -0.16, while a push of 0.15 still counts as none.
    const Case cases[] = {
        {{0.9F, 0.4F}, {0.9F, 0}},
        {{-0.3F, 0.8F}, {0, 0.8F}},
        {{0.5F, -0.5F}, {0.5F, -0.5F}},  // exactly diagonal keeps both
        {{0.15F, 0.1F}, {0, 0}},
        {{0.1F, 0.12F}, {0, 0}},
        {{-0.16F, 0}, {-0.16F, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.velocity.x << ", " << k.velocity.y);
        EXPECT_EQ(steerFromJoystick(k.velocity), k.steer);
    }
}

TEST(Steering, TouchRegionsSteerAndTheCentreBandKeepsThePreviousDirection)
{
    const stage::Size screen{800, 480};
    const Steer previous{0, -1};
    struct Case {
        stage::Vec2 at;
        Steer steer;
    };
    // On an 800 x 480 screen the cases put the side regions beyond about x 240 and 560, and the
    // centre band from y 192 to 288 inclusive. The sides win in the corners: (790, 470) steers
    // right, not up.
    const Case cases[] = {
        {{561, 240}, {1, 0}},   {{790, 470}, {1, 0}},  {{239, 240}, {-1, 0}}, {{10, 10}, {-1, 0}},
        {{400, 289}, {0, 1}},   {{241, 470}, {0, 1}},  {{400, 191}, {0, -1}}, {{559, 5}, {0, -1}},
        {{400, 240}, previous}, {{241, 192}, previous}, {{559, 288}, previous},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.at.x << ", " << k.at.y);
        EXPECT_EQ(steerFromTouch(k.at, screen, previous), k.steer);
    }
}

TEST(KeyTables, HeldDirectionsWidenTheSteeringToFullStrength)
{
    struct Case {
        KeyCode key;
        Steer steer;
    };
    // A held key replaces only its own axis: left turns {0.2, 0.4} into {-1, 0.4}. Enter is held
    // too but names no direction, so the steering passes through unchanged.
    const Case cases[] = {
        {KeyCode::left, {-1, 0.4F}}, {KeyCode::dpadLeft, {-1, 0.4F}}, {KeyCode::right, {1, 0.4F}},
        {KeyCode::dpadRight, {1, 0.4F}}, {KeyCode::up, {0.2F, 1}}, {KeyCode::dpadUp, {0.2F, 1}},
        {KeyCode::down, {0.2F, -1}}, {KeyCode::dpadDown, {0.2F, -1}}, {KeyCode::enter, {0.2F, 0.4F}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.key));
        KeyTables keys;
        keys.press(k.key);
        EXPECT_EQ(keys.applyDirections({0.2F, 0.4F}), k.steer);
        keys.release(k.key);
        EXPECT_EQ(keys.applyDirections({0.2F, 0.4F}), (Steer{0.2F, 0.4F}));
    }
}

TEST(KeyTables, EnterConfirmsOnceWhileTheDpadCentreConfirmsUntilReleased)
{
    KeyTables keys;
    EXPECT_FALSE(keys.takeConfirm());
    keys.press(KeyCode::enter);
    EXPECT_TRUE(keys.takeConfirm());
    EXPECT_FALSE(keys.takeConfirm());
    // Taking the confirm uses up enter's request without releasing the key, so the two are kept
    // apart.
    EXPECT_TRUE(keys.isHeld(KeyCode::enter)) << "the direction table still holds it";

    keys.press(KeyCode::dpadCenter);
    EXPECT_TRUE(keys.takeConfirm());
    EXPECT_TRUE(keys.takeConfirm());
    keys.release(KeyCode::dpadCenter);
    EXPECT_FALSE(keys.takeConfirm());
}

TEST(KeyTables, MapPanningLetsRightAndDownWinOverTheirOpposites)
{
    KeyTables keys;
    EXPECT_EQ(keys.mapPan(), (stage::Vec2{0, 0}));
    keys.press(KeyCode::left);
    keys.press(KeyCode::dpadUp);
    // The pan is opposite to the steering signs: left gives x +1 and up gives y -1.
    EXPECT_EQ(keys.mapPan(), (stage::Vec2{1, -1}));
    keys.press(KeyCode::dpadRight);
    keys.press(KeyCode::down);
    // Left and up are still held here, so each axis has both its keys down and the sign shows
    // which one wins.
    EXPECT_EQ(keys.mapPan(), (stage::Vec2{-1, 1}));
    keys.clear();
    EXPECT_EQ(keys.mapPan(), (stage::Vec2{0, 0}));
}
