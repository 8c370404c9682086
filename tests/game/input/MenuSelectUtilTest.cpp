// The key and gamepad focus list on a small real menu: key sequences through the engine's key
// dispatcher, the highlight by scale, and which entries a key may press.
#include "input/FocusKeys.h"
#include "input/MenuSelectUtil.h"

#include "stage/input/KeyDispatcher.h"
#include "stage/input/KeyListener.h"
#include "stage/render/NullRenderer.h"
#include "stage/scene/Layer.h"
#include "stage/scene/Sprite.h"
#include "stage/scene/Texture.h"
#include "stage/stage/Stage.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItemSprite.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace delvix {
namespace {

using stage::KeyCode;

// A 40 x 20 picture with four bytes per pixel, all of the same value. The tests look at scale and
// presses, so its colour does not matter.
stage::RefPtr<stage::Sprite> solidSprite()
{
    const std::vector<std::uint8_t> px(40 * 20 * 4, 200);
    return stage::Sprite::createWithTexture(stage::Texture::createFromPixels(40, 20, px.data(), "focus-test"));
}

// A button's own scale, kept per axis because the second button is wider than it is tall in scale
// and the highlight must keep that ratio.
struct Scale {
    float x, y;
};

// Four buttons with different scales, as the screens make them; each counts its presses.
constexpr std::array<Scale, 4> kButtonScales{{{0.6f, 0.6f}, {0.54f, 0.5f}, {1.0f, 1.0f}, {0.48f, 0.48f}}};
constexpr float kButtonFactor = 1.1f;

// A key pressed here takes the whole route: the stage's key dispatcher, the listener bound to
// screen_, the focus list, and for an activate key the focused button's callback, which raises its
// entry in presses_. Most tests change only the list or the keys and then compare the focus index,
// the counts and the scales.
class MenuSelectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& st = stage::Stage::instance();
        // The stage is a singleton shared by all tests in the process, so it is reset before this
        // test's renderer and listener are attached.
        st.reset();
        st.setRenderer(&renderer_);
        screen_ = stage::Layer::create();
        menu_ = stage::Menu::create();
        screen_->addChild(menu_, 110);
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            // The index is captured by value, so each callback keeps counting for its own button
            // after the loop has moved on.
            buttons_[i] = stage::MenuItemSprite::create(solidSprite(), {}, {},
                                                        [this, i](stage::MenuItem*) { ++presses_[i]; });
            buttons_[i]->setScaleX(kButtonScales[i].x);
            buttons_[i]->setScaleY(kButtonScales[i].y);
            buttons_[i]->setPosition(100.0f + 150.0f * static_cast<float>(i), 50);
            menu_->addChild(buttons_[i]);
            // The scale has to be set before this call, because the list takes the scale an entry
            // has when it is added as its unfocused size. The id -1 marks a button that the
            // activate key may press.
            focus_.addItem(buttons_[i].get(), kButtonFactor, kButtonFactor, -1);
        }
        // The screen hands every key press to the list, as the menu screens do.
        auto keys = stage::KeyListener::create();
        // layout_ is read at each key press, so a test can choose another layout after SetUp has
        // run.
        keys->onKeyPressed = [this](KeyCode code) { lastRole_ = focus_.handleKey(code, layout_); };
        st.keyDispatcher().addListener(keys, screen_.get());
        screen_->onEnter();
    }

    void TearDown() override
    {
        // The listener belongs to screen_, so it must be gone once the screen has left the stage.
        // The count is checked before the stage is reset, since a reset could hide a listener left
        // behind.
        screen_->onExit();
        screen_->cleanup();
        screen_.reset();
        EXPECT_EQ(stage::Stage::instance().keyDispatcher().listenerCount(), 0u);
        stage::Stage::instance().reset();
    }

    static void press(KeyCode code) { stage::Stage::instance().keyDispatcher().handleKeyPressed(code); }

    /// The focused button is drawn at 1.1 times its own scale, every other one at its own.
    void expectHighlightOn(std::int32_t focused) const
    {
        // The index is cast to a signed type so that -1 matches no button, and
        // expectHighlightOn(-1) then checks that none is enlarged. With button 1 focused, its
        // scales are 0.54 * 1.1 = 0.594 and 0.5 * 1.1 = 0.55.
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            const float f = static_cast<std::int32_t>(i) == focused ? kButtonFactor : 1.0f;
            EXPECT_FLOAT_EQ(buttons_[i]->getScaleX(), kButtonScales[i].x * f) << "button " << i;
            EXPECT_FLOAT_EQ(buttons_[i]->getScaleY(), kButtonScales[i].y * f) << "button " << i;
        }
    }

    stage::NullRenderer renderer_;
    stage::RefPtr<stage::Layer> screen_;
    stage::RefPtr<stage::Menu> menu_;
    std::array<stage::RefPtr<stage::MenuItemSprite>, 4> buttons_;
    std::array<int, 4> presses_{};
    std::span<const FocusKeyBinding> layout_ = kRowFocusKeys;
    // The role returned for the latest key, which is how a screen learns what the list made of it.
    FocusKeyRole lastRole_ = FocusKeyRole::none;
    MenuSelectUtil focus_;
};

// --- key sequences ---------------------------------------------------------------------------

enum class Layout { row, column, keyboardColumn };

// One key sequence with its expected end state: the focused index, or -1 for none, and the number
// of presses for each button.
struct KeyCase {
    std::string name;
    Layout layout;
    std::vector<KeyCode> keys;
    std::int32_t focused;
    std::array<int, 4> presses;
};

// Keeps ctest's listing readable: the case's name in place of its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

std::span<const FocusKeyBinding> bindings(Layout layout)
{
    switch (layout) {
    case Layout::row: return kRowFocusKeys;
    case Layout::column: return kColumnFocusKeys;
    case Layout::keyboardColumn: return kKeyboardColumnFocusKeys;
    }
    // Reached only for a value outside the enumerators. The empty span holds no key bindings.
    return {};
}

class MenuSelectKeys : public MenuSelectTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuSelectKeys, MoveTheFocusAndPressTheFocusedButton)
{
    const KeyCase& c = GetParam();
    // The layout has to be in place before the first key, because the listener passes it on with
    // every press.
    layout_ = bindings(c.layout);
    for (KeyCode key : c.keys) press(key);
    EXPECT_EQ(focus_.getSelectedIndex(), c.focused);
    EXPECT_EQ(presses_, c.presses);
    expectHighlightOn(c.focused);
}

using K = KeyCode;
// The focus starts at -1, so the first "next" lands on 0 and the first "previous" on 3. In the
// keyboard column case the three d-pad keys are ignored: down gives 0, up wraps to 3, up gives 2,
// and enter presses button 2.
const KeyCase kKeyCases[] = {
    {"NothingIsFocusedBeforeTheFirstKey", Layout::row, {}, -1, {0, 0, 0, 0}},
    {"TheFirstNextFocusesTheFirstEntry", Layout::row, {K::right}, 0, {0, 0, 0, 0}},
    {"TheFirstPreviousFocusesTheLastEntry", Layout::row, {K::left}, 3, {0, 0, 0, 0}},
    {"NextOnTheLastEntryWrapsToTheFirst", Layout::row, {K::right, K::right, K::right, K::right, K::right}, 0,
     {0, 0, 0, 0}},
    {"PreviousOnTheFirstEntryWrapsToTheLast", Layout::row, {K::right, K::left}, 3, {0, 0, 0, 0}},
    {"PreviousStepsBackOneEntry", Layout::row, {K::left, K::left, K::left}, 1, {0, 0, 0, 0}},
    {"TheDpadMovesLikeTheArrows", Layout::row, {K::dpadRight, K::dpadRight, K::dpadLeft, K::dpadRight, K::dpadRight},
     2, {0, 0, 0, 0}},
    {"ActivateWithNothingFocusedPressesNothing", Layout::row, {K::enter, K::dpadCenter}, -1, {0, 0, 0, 0}},
    {"EnterPressesTheFocusedButton", Layout::row, {K::right, K::right, K::enter}, 1, {0, 1, 0, 0}},
    {"DpadCentrePressesTheFocusedButtonEachTime", Layout::row, {K::left, K::dpadCenter, K::dpadCenter}, 3,
     {0, 0, 0, 2}},
    {"PressingKeepsTheFocus", Layout::row, {K::right, K::enter, K::right, K::enter}, 1, {1, 1, 0, 0}},
    {"ARowIgnoresUpDownAndBack", Layout::row, {K::up, K::down, K::dpadUp, K::dpadDown, K::back}, -1, {0, 0, 0, 0}},
    {"AColumnMovesWithUpAndDown", Layout::column, {K::down, K::down, K::dpadUp, K::dpadDown, K::dpadDown, K::enter},
     2, {0, 0, 1, 0}},
    {"AColumnLeavesLeftAndRightToTheScreen", Layout::column, {K::down, K::left, K::right, K::dpadLeft, K::dpadRight},
     0, {0, 0, 0, 0}},
    {"AKeyboardColumnIgnoresTheDpad", Layout::keyboardColumn,
     {K::dpadDown, K::down, K::dpadCenter, K::dpadUp, K::up, K::up, K::enter}, 2, {0, 0, 1, 0}},
};

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, MenuSelectKeys, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& param) { return param.param.name; });

// --- the list itself -------------------------------------------------------------------------

TEST(FocusKeys, EachLayoutGivesItsKeysTheirRolesAndLeavesTheRestToTheScreen)
{
    // The lookup needs no list and no stage, so it is tested directly. The role none marks a key
    // that the focus list leaves alone.
    EXPECT_EQ(focusKeyRole(kRowFocusKeys, K::dpadLeft), FocusKeyRole::previous);
    EXPECT_EQ(focusKeyRole(kRowFocusKeys, K::right), FocusKeyRole::next);
    EXPECT_EQ(focusKeyRole(kRowFocusKeys, K::dpadCenter), FocusKeyRole::activate);
    EXPECT_EQ(focusKeyRole(kRowFocusKeys, K::up), FocusKeyRole::none);
    EXPECT_EQ(focusKeyRole(kColumnFocusKeys, K::dpadUp), FocusKeyRole::previous);
    EXPECT_EQ(focusKeyRole(kColumnFocusKeys, K::left), FocusKeyRole::none);
    EXPECT_EQ(focusKeyRole(kKeyboardColumnFocusKeys, K::dpadCenter), FocusKeyRole::none);
    EXPECT_EQ(focusKeyRole(kKeyboardColumnFocusKeys, K::enter), FocusKeyRole::activate);
    EXPECT_EQ(focusKeyRole(kRowFocusKeys, K::back), FocusKeyRole::none);
    EXPECT_EQ(focusKeyRole(kColumnFocusKeys, K::back), FocusKeyRole::none);
}

TEST_F(MenuSelectTest, TheKeyRoleReachesTheScreen)
{
    press(K::up);
    EXPECT_EQ(lastRole_, FocusKeyRole::none);
    // With nothing focused, "previous" goes to the last entry, which is why the press below counts
    // for button 3.
    press(K::left);
    EXPECT_EQ(lastRole_, FocusKeyRole::previous);
    press(K::enter);
    EXPECT_EQ(lastRole_, FocusKeyRole::activate);
    EXPECT_EQ(presses_[3], 1);
}

TEST_F(MenuSelectTest, AnEntryGrowsByItsOwnFactorsFromTheScaleItHadWhenAdded)
{
    auto picture = solidSprite();
    picture->setScaleX(0.5f);
    picture->setScaleY(0.25f);
    screen_->addChild(picture);
    // The two factors differ so that a mix-up of the axes would show: 0.5 * 1.05 = 0.525 and 0.25
    // * 1.3 = 0.325. The picture becomes the fifth entry, at index 4.
    focus_.addItem(picture.get(), 1.05f, 1.3f, 0);
    // Adding changes neither the focus nor any scale.
    EXPECT_EQ(focus_.getSelectedIndex(), -1);
    EXPECT_FLOAT_EQ(picture->getScaleX(), 0.5f);

    focus_.selectPrevItem();
    ASSERT_EQ(focus_.getSelectedIndex(), 4);
    EXPECT_FLOAT_EQ(picture->getScaleX(), 0.525f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 0.325f);
    expectHighlightOn(-1);

    // Moving on wraps from index 4 to 0 and gives the picture back exactly the scale it was added
    // with.
    focus_.selectNextItem();
    EXPECT_EQ(focus_.getSelectedIndex(), 0);
    EXPECT_FLOAT_EQ(picture->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 0.25f);
    expectHighlightOn(0);
}

TEST_F(MenuSelectTest, AddingWhileAnEntryIsFocusedKeepsThatFocus)
{
    press(K::right);
    press(K::right);
    auto extra = stage::MenuItemSprite::create(solidSprite());
    extra->setScale(0.7f);
    menu_->addChild(extra);
    focus_.addItem(extra.get(), 2.0f, 2.0f, -1);
    EXPECT_EQ(focus_.getSelectedIndex(), 1);
    expectHighlightOn(1);
    EXPECT_FLOAT_EQ(extra->getScaleX(), 0.7f);
    // From index 1 three steps lead through 2 and 3 to the new entry at 4, which grows from 0.7 to
    // 1.4. One more step wraps to 0, so the added entry is part of the cycle.
    press(K::right);
    press(K::right);
    press(K::right);
    EXPECT_EQ(focus_.getSelectedIndex(), 4);
    EXPECT_FLOAT_EQ(extra->getScaleX(), 1.4f);
    press(K::right);
    EXPECT_EQ(focus_.getSelectedIndex(), 0);
    EXPECT_FLOAT_EQ(extra->getScaleX(), 0.7f);
}

TEST_F(MenuSelectTest, NullEntriesAreNotAdded)
{
    // The casts choose between the overload for menu items and the one for plain nodes. Both have
    // to turn null away, or "previous" would land on an index above 3.
    focus_.addItem(static_cast<stage::MenuItem*>(nullptr), 1.1f, 1.1f, -1);
    focus_.addItem(static_cast<stage::Node*>(nullptr), 1.1f, 1.1f, 0);
    EXPECT_EQ(focus_.getItemCount(), 4u);
    press(K::left);
    EXPECT_EQ(focus_.getSelectedIndex(), 3);
}

TEST(MenuSelectUtil, AnEmptyListKeepsNothingFocusedAndPressesNothing)
{
    MenuSelectUtil focus;
    focus.selectNextItem();
    EXPECT_EQ(focus.getSelectedIndex(), -1);
    focus.selectPrevItem();
    EXPECT_EQ(focus.getSelectedIndex(), -1);
    focus.updateScale();
    focus.runSelected();
    EXPECT_EQ(focus.getSelectedId(), -1);
    // The returned role describes the key and not its effect: an empty list still reports activate
    // and next, although nothing is pressed and the focus stays at -1.
    EXPECT_EQ(focus.handleKey(K::enter, kRowFocusKeys), FocusKeyRole::activate);
    EXPECT_EQ(focus.handleKey(K::right, kRowFocusKeys), FocusKeyRole::next);
    EXPECT_EQ(focus.getSelectedIndex(), -1);
}

TEST_F(MenuSelectTest, ALabelOrPictureTakesTheFocusButIsNeverPressed)
{
    focus_.removeAllItems();
    auto label = solidSprite();
    screen_->addChild(label);
    // A sprite goes in through the overload for plain nodes, and its id 2 lets the screen
    // recognise it. Neither the activate key nor runSelected() presses anything for it.
    focus_.addItem(label.get(), 1.05f, 1.3f, 2);
    focus_.addItem(buttons_[0].get(), kButtonFactor, kButtonFactor, -1);

    press(K::right);
    EXPECT_EQ(focus_.getSelectedId(), 2);
    press(K::enter);
    focus_.runSelected();
    EXPECT_EQ(presses_, (std::array<int, 4>{0, 0, 0, 0}));
    // The screen sees the activate key and the id, and acts on them itself.
    EXPECT_EQ(lastRole_, FocusKeyRole::activate);

    press(K::right);
    // The value -1 is also what getSelectedId() returns when nothing is focused, so the press that
    // follows is what proves the button has the focus.
    EXPECT_EQ(focus_.getSelectedId(), -1);
    press(K::enter);
    EXPECT_EQ(presses_[0], 1);
}

TEST_F(MenuSelectTest, TheActivateKeyPressesOnlyButtonsWithIdMinusOne)
{
    focus_.removeAllItems();
    // Button 1 is now the only entry, so it sits at index 0 of the list, while its presses are
    // still counted under 1.
    focus_.addItem(buttons_[1].get(), kButtonFactor, kButtonFactor, 5);
    press(K::right);
    EXPECT_EQ(focus_.getSelectedId(), 5);
    press(K::enter);
    EXPECT_EQ(presses_[1], 0);
    // Pressing by code is the screen's choice for other ids.
    focus_.runSelected();
    // runSelected() does not look at the id, so the same button that ignored the enter key is
    // pressed here.
    EXPECT_EQ(presses_[1], 1);
}

TEST_F(MenuSelectTest, ADisabledButtonTakesTheFocusButIgnoresThePress)
{
    buttons_[1]->setEnabled(false);
    press(K::right);
    press(K::right);
    // Being disabled does not take a button out of the cycle: it is focused and highlighted like
    // the others, and the press alone is refused until it is enabled again.
    EXPECT_EQ(focus_.getSelectedIndex(), 1);
    expectHighlightOn(1);
    press(K::enter);
    EXPECT_EQ(presses_[1], 0);
    buttons_[1]->setEnabled(true);
    press(K::enter);
    EXPECT_EQ(presses_[1], 1);
}

TEST_F(MenuSelectTest, RemovingAllEntriesDropsTheFocusAndTheNextKeyStartsAgain)
{
    press(K::left);
    press(K::left);
    focus_.removeAllItems();
    EXPECT_EQ(focus_.getItemCount(), 0u);
    EXPECT_EQ(focus_.getSelectedIndex(), -1);
    EXPECT_EQ(focus_.getSelectedId(), -1);
    // On the emptied list these keys change nothing. The "next" key in particular must not leave a
    // focus behind for the entry added below.
    press(K::enter);
    press(K::right);
    EXPECT_EQ(focus_.getSelectedIndex(), -1);
    EXPECT_EQ(presses_, (std::array<int, 4>{0, 0, 0, 0}));

    // Indices start again from 0 after a removal, so button 3 is now the first entry.
    focus_.addItem(buttons_[3].get(), kButtonFactor, kButtonFactor, -1);
    press(K::right);
    EXPECT_EQ(focus_.getSelectedIndex(), 0);
    press(K::enter);
    EXPECT_EQ(presses_[3], 1);
}

TEST_F(MenuSelectTest, AButtonWhoseCallbackRebuildsTheScreenIsPressedSafely)
{
    // A rebuild empties the list and drops the old buttons, the pressed one among them.
    stage::RefPtr<stage::MenuItemSprite> fresh;
    int rebuilds = 0;
    // This replaces the counting callback from SetUp. It drops the menu's and the fixture's
    // references to the button while that button's callback is still running, so the press must
    // keep the button alive and must not rely on the old entry afterwards.
    buttons_[2]->setCallback([&](stage::MenuItem*) {
        ++rebuilds;
        focus_.removeAllItems();
        menu_->removeAllChildren();
        buttons_ = {};
        fresh = stage::MenuItemSprite::create(solidSprite());
        menu_->addChild(fresh);
        focus_.addItem(fresh.get(), kButtonFactor, kButtonFactor, -1);
    });
    // Two "previous" keys go from no focus to 3 and then to 2, the button with the rebuilding
    // callback.
    press(K::left);
    press(K::left);
    press(K::enter);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(focus_.getItemCount(), 1u);
    // The new entry must not inherit the old focus: the index stays at -1 after the press returns,
    // and the next key starts at the first entry.
    EXPECT_EQ(focus_.getSelectedIndex(), -1);
    press(K::right);
    // The new button was added at its default scale of 1, so the focused scale equals the factor
    // itself. expectHighlightOn() cannot be used here, because buttons_ now holds null pointers.
    EXPECT_FLOAT_EQ(fresh->getScaleX(), kButtonFactor);
}

} // namespace
} // namespace delvix
