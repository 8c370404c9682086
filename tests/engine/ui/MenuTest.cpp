// Menus turning touches into presses, activation by code, and how a pressed item looks.
#include "stage/input/TouchDispatcher.h"
#include "stage/scene/Sprite.h"
#include "stage/stage/Stage.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItemImage.h"
#include "stage/ui/MenuItemSprite.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

// Feeds made-up touches through the Stage's shared dispatcher to a menu holding one button, then
// checks the selection, the visible picture and how often the callback ran. The fixture builds a
// small node tree for each test and enters it by hand. A touch that begins on an item belongs to
// the menu until it ends or is cancelled, while one that begins elsewhere goes on to listeners
// behind. Since the dispatcher outlives a test, the tree must be taken down so that no listener
// stays registered.
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the menu is created, because the menu's content size is expected to equal it.
        Stage::instance().setVisibleSize({200, 100});
        root_ = Node::create();
        // Nothing else runs this tree, so the test enters it itself and has to pair that with
        // onExit in TearDown.
        root_->onEnter();
        menu_ = Menu::create();
        // The order of 10 keeps the menu in front of nodes that tests add to the root at 0.
        root_->addChild(menu_, 10);
        // A 40 x 20 button centred at (50, 50): covers x 30..70, y 40..60.
        normal_ = Sprite::createWithTexture(uitest::solidTexture(40, 20, kRed));
        pressed_ = Sprite::createWithTexture(uitest::solidTexture(40, 20, kGreen));
        item_ = MenuItemSprite::create(normal_, pressed_, {}, [this](MenuItem*) { ++activations_; });
        item_->setPosition(50, 50);
        menu_->addChild(item_);
    }
    void TearDown() override
    {
        root_->onExit();
        root_->cleanup();
        root_.reset();
        // menu_ and item_ still hold their objects here, so the menu's listener must have gone
        // when the tree was left, not when the menu is destroyed.
        EXPECT_EQ(touches().listenerCount(), 0u);
    }
    static TouchDispatcher& touches() { return Stage::instance().touchDispatcher(); }
    void begin(float x, float y) { touches().handleTouchBegan({x, y}, root_.get()); }

    RefPtr<Node> root_;
    RefPtr<Menu> menu_;
    RefPtr<Sprite> normal_, pressed_;
    RefPtr<MenuItemSprite> item_;
    int activations_ = 0;
};

TEST_F(MenuTest, IsAFullScreenLayerAtTheOrigin)
{
    EXPECT_EQ(menu_->getContentSize(), Size(200, 100));
    EXPECT_EQ(menu_->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(item_->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(item_->getContentSize(), Size(40, 20));
}

TEST_F(MenuTest, ATouchThatBeginsOnAnItemPressesItAndEndingOnItActivatesIt)
{
    // The touch begins near one corner of the button and ends near the opposite one: both points
    // need to lie on the item, but they need not be the same.
    begin(35, 45);
    EXPECT_TRUE(item_->isSelected());
    EXPECT_EQ(menu_->getSelectedItem(), item_.get());
    EXPECT_TRUE(pressed_->isVisible());
    EXPECT_FALSE(normal_->isVisible());
    touches().handleTouchEnded({65, 55});
    EXPECT_EQ(activations_, 1);
    EXPECT_FALSE(item_->isSelected());
    EXPECT_TRUE(normal_->isVisible());
    EXPECT_FALSE(pressed_->isVisible());
}

TEST_F(MenuTest, MovingOffDeselectsMovingBackReselectsAndEndingOffActivatesNothing)
{
    begin(50, 50);
    // x 100 is outside the button's 30..70, so the item is let go while the menu keeps following
    // the touch.
    touches().handleTouchMoved({100, 50});
    EXPECT_FALSE(item_->isSelected());
    EXPECT_TRUE(normal_->isVisible());
    touches().handleTouchMoved({52, 48});
    EXPECT_TRUE(item_->isSelected());
    touches().handleTouchMoved({150, 90});
    touches().handleTouchEnded({150, 90});
    EXPECT_EQ(activations_, 0);
    EXPECT_FALSE(item_->isSelected());

    // Moving back before the end still activates.
    begin(50, 50);
    touches().handleTouchMoved({5, 5});
    touches().handleTouchEnded({50, 50});
    EXPECT_EQ(activations_, 1);
}

TEST_F(MenuTest, ATouchThatBeginsOutsideItsItemsIsNotClaimedAndReachesTheListenerBehind)
{
    int behind = 0;
    auto back = Node::create();
    root_->addChild(back, 0);
    auto listener = TouchListener::create();
    // Claims each touch it is offered, so the count tells how many touches the menu let through.
    listener->onTouchBegan = [&behind](const Touch&) {
        ++behind;
        return true;
    };
    touches().addListener(listener, back.get());

    begin(150, 80);
    // The end lies on the button, yet nothing may activate, because this touch did not begin
    // there.
    touches().handleTouchEnded({50, 50});
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(activations_, 0);
    EXPECT_FALSE(item_->isSelected());

    // A touch on the item is swallowed.
    begin(50, 50);
    touches().handleTouchEnded({50, 50});
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(activations_, 1);
}

TEST_F(MenuTest, DisabledItemsHiddenMenusAndDisabledMenusClaimNothing)
{
    item_->setEnabled(false);
    begin(50, 50);
    touches().handleTouchEnded({50, 50});
    // Being disabled blocks activation by code as well as by touch; the count below covers both.
    item_->activate();
    EXPECT_EQ(activations_, 0);
    item_->setEnabled(true);

    menu_->setVisible(false);
    begin(50, 50);
    touches().handleTouchEnded({50, 50});
    EXPECT_EQ(activations_, 0);
    menu_->setVisible(true);

    menu_->setEnabled(false);
    begin(50, 50);
    touches().handleTouchEnded({50, 50});
    EXPECT_EQ(activations_, 0);
    menu_->setEnabled(true);

    // With everything switched back on the same touch works, which shows that the zeros above came
    // from the switches and not from a bad position.
    begin(50, 50);
    touches().handleTouchEnded({50, 50});
    EXPECT_EQ(activations_, 1);
}

TEST_F(MenuTest, ActivateByCodeRunsTheCallbackWithTheItem)
{
    MenuItem* seen = nullptr;
    item_->setCallback([&seen](MenuItem* item) { seen = item; });
    item_->activate();
    EXPECT_EQ(seen, item_.get());
}

TEST_F(MenuTest, PressingKeepsTheItemsScaleAndAScaledItemIsTouchedByItsScaledBox)
{
    item_->setScale(1.5f);  // covers x 20..80, y 35..65
    // This point is outside the unscaled button (x 30..70, y 40..60) and inside the scaled one, so
    // it fails if the scale is ignored.
    begin(22, 63);
    EXPECT_TRUE(item_->isSelected());
    EXPECT_FLOAT_EQ(item_->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(item_->getScaleY(), 1.5f);
    touches().handleTouchEnded({22, 63});
    EXPECT_FLOAT_EQ(item_->getScale(), 1.5f);
    EXPECT_EQ(activations_, 1);

    // A focus highlight may press and release by code; the scale it set stays.
    item_->setScale(1.1f);
    item_->selected();
    item_->unselected();
    EXPECT_FLOAT_EQ(item_->getScale(), 1.1f);
}

TEST_F(MenuTest, TheFrontMostOfOverlappingItemsIsPressed)
{
    int front = 0;
    auto other = MenuItemSprite::create(Sprite::createWithTexture(uitest::solidTexture(40, 20, kRed)), {}, {},
                                        [&front](MenuItem*) { ++front; });
    // The new item covers x 40..80, so x 55 lies on both buttons. It was added later, and that
    // puts it in front.
    other->setPosition(60, 50);
    menu_->addChild(other);
    begin(55, 50);
    touches().handleTouchEnded({55, 50});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(activations_, 0);
}

TEST_F(MenuTest, ACallbackMayRemoveTheMenuThatCalledIt)
{
    // Removing the menu and resetting the fixture's references happens while the item's callback
    // is still running. The code that calls it must therefore keep what it needs alive until the
    // callback returns. TearDown works on root_ alone, so the null members do no harm there.
    item_->setCallback([this](MenuItem*) {
        ++activations_;
        menu_->removeFromParent();
        menu_.reset();
        item_.reset();
    });
    begin(50, 50);
    touches().handleTouchEnded({50, 50});
    EXPECT_EQ(activations_, 1);
    EXPECT_FALSE(menu_);
}

TEST_F(MenuTest, WithoutAPressedPictureTheNormalOneIsDrawnDarker)
{
    // The grey of 200 under this tint is drawn as about (200, 78, 200). Pressing must take red and
    // blue down by more than 30.
    auto plain = Sprite::createWithTexture(uitest::solidTexture(40, 20, {200, 200, 200, 255}));
    plain->setColor({255, 100, 255});
    auto item = MenuItemSprite::create(plain);
    item->setPosition(150, 50);
    menu_->addChild(item);

    uitest::Frame frame(200, 100);
    frame.draw(*root_);
    const Color4B before = frame.at(150, 50);
    begin(150, 50);
    frame.draw(*root_);
    const Color4B during = frame.at(150, 50);
    EXPECT_LT(during.r, before.r - 30);
    EXPECT_LT(during.b, before.b - 30);
    touches().handleTouchCancelled();
    // The sprite's own tint must come back, not plain white, so darkening has to remember the
    // colour it replaced.
    EXPECT_EQ(plain->getColor(), (Color3B{255, 100, 255}));
    frame.draw(*root_);
    EXPECT_EQ(frame.at(150, 50), before);
}

TEST(MenuItemImage, ShowsItsPicturesFromFilesAndKeepsMissingOnesEmpty)
{
    uitest::LogCapture log;
    auto item = MenuItemImage::create(uitest::dataPath("glyphs.png"), "", uitest::dataPath("no_such_button.png"));
    EXPECT_EQ(item->getContentSize(), Size(16, 8));
    ASSERT_TRUE(item->getNormalImage());
    EXPECT_FALSE(item->getSelectedImage());
    EXPECT_TRUE(log.contains("no_such_button.png"));
    item->setEnabled(false);
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // The disabled picture exists as an object although its file could not be loaded, and a
    // disabled item shows it in place of the normal one.
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
}

} // namespace
} // namespace stage
