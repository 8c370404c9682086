// The slider: its range, the value it reports, and dragging, upright and turned.
#include "stage/input/TouchDispatcher.h"
#include "stage/stage/Stage.h"
#include "stage/ui/Slider.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace stage {
namespace {

// Sets a slider's value by code and by made-up touches, and checks the value, the thumb, the
// filled part and the list of reported values. The track is 100 pixels long and the range 0 to
// 100, so one pixel along it is one unit of value, and a touch at x gives x - 50. Touches travel
// through the Stage's shared dispatcher, so the tree has to be entered before they are sent and
// left again afterwards. Each call of the value callback adds one entry to reports_, which lets
// the tests count reports as well as compare values.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = Node::create();
        root_->onEnter();
        // A 100 x 10 track centred at (100, 50): x 50..150.
        slider_ = Slider::create(Sprite::createWithTexture(uitest::solidTexture(100, 10, {40, 40, 40, 255})),
                                 Sprite::createWithTexture(uitest::solidTexture(100, 10, {0, 255, 0, 255})),
                                 Sprite::createWithTexture(uitest::solidTexture(10, 20, {255, 0, 0, 255})));
        slider_->setMinimumValue(0);
        slider_->setMaximumValue(100);
        slider_->setPosition(100, 50);
        // Connected after the range is set, so nothing from the setup can end up in reports_.
        slider_->setValueChangedCallback([this](Slider* s) { reports_.push_back(s->getValue()); });
        root_->addChild(slider_);
    }
    void TearDown() override
    {
        root_->onExit();
        root_->cleanup();
        // root_ and slider_ are still alive here, so listeners have to be dropped when the tree is
        // left and not on destruction.
        EXPECT_EQ(touches().listenerCount(), 0u);
    }
    static TouchDispatcher& touches() { return Stage::instance().touchDispatcher(); }

    RefPtr<Node> root_;
    RefPtr<Slider> slider_;
    std::vector<float> reports_;
};

TEST_F(SliderTest, SetValueKeepsTheValueInRangeAndAlwaysReportsIt)
{
    slider_->setValue(40);
    slider_->setValue(140);
    slider_->setValue(-1);
    slider_->setValue(0);  // unchanged, still reported
    // 140 is cut to 100 and -1 raised to 0, and the callback sees the limited value, not the
    // requested one.
    EXPECT_EQ(reports_, (std::vector<float>{40, 100, 0, 0}));
    EXPECT_EQ(slider_->getValue(), 0);
}

TEST_F(SliderTest, TheThumbAndTheFilledPartFollowTheValue)
{
    slider_->setValue(25);
    // The thumb's position is relative to the slider's own left edge; in the frame this is x 75.
    EXPECT_FLOAT_EQ(slider_->getThumb()->getPosition().x, 25);
    EXPECT_FLOAT_EQ(slider_->getProgressBar()->getPercentage(), 25);
    slider_->setMinimumValue(0.1f);
    slider_->setMaximumValue(0.3f);
    EXPECT_FLOAT_EQ(slider_->getValue(), 0.3f);  // 25 was brought into the new range
    slider_->setValue(0.2f);
    // (0.2 - 0.1) / (0.3 - 0.1) is one half, so the thumb stands in the middle. The tolerance
    // absorbs float rounding.
    EXPECT_NEAR(slider_->getThumb()->getPosition().x, 50, 1e-3);

    uitest::Frame frame(200, 100);
    frame.draw(*root_);
    const auto filled = frame.find(uitest::isGreen);
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->minX, 50);
    EXPECT_NEAR(filled->maxX, 94, 1);  // the thumb covers 95..104
}

TEST_F(SliderTest, DraggingSetsTheValueUnderTheFingerAndReportsEachChange)
{
    touches().handleTouchBegan({75, 50}, root_.get());
    EXPECT_TRUE(slider_->isTracking());
    EXPECT_FLOAT_EQ(slider_->getValue(), 25);
    touches().handleTouchMoved({125, 70});  // above the track still drags
    EXPECT_FLOAT_EQ(slider_->getValue(), 75);
    // Far beyond the track's end the value stops at the maximum. Ending the touch at the same
    // place adds no report, so the list below has three entries.
    touches().handleTouchMoved({400, 50});
    touches().handleTouchEnded({400, 50});
    EXPECT_FLOAT_EQ(slider_->getValue(), 100);
    EXPECT_EQ(reports_, (std::vector<float>{25, 75, 100}));
    EXPECT_FALSE(slider_->isTracking());
}

TEST_F(SliderTest, ATouchAwayFromTheTrackIsNotClaimed)
{
    int behind = 0;
    auto back = Node::create();
    root_->addChild(back, -1);
    auto listener = TouchListener::create();
    // The count is above 0 once raised, so this returns true and claims each touch that the slider
    // passes on.
    listener->onTouchBegan = [&behind](const Touch&) { return ++behind > 0; };
    touches().addListener(listener, back.get());
    touches().handleTouchBegan({100, 80}, root_.get());
    touches().handleTouchEnded({100, 80});
    EXPECT_EQ(behind, 1);
    EXPECT_TRUE(reports_.empty());

    // A disabled slider lets even a touch on the middle of its track through to the node behind.
    slider_->setEnabled(false);
    touches().handleTouchBegan({100, 50}, root_.get());
    touches().handleTouchEnded({100, 50});
    EXPECT_EQ(behind, 2);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SliderTest, ATurnedSliderReadsTouchesAlongItsOwnAxis)
{
    // Turned -90 degrees (counter-clockwise) its minimum is at the bottom: y 0..100 at x 100.
    slider_->setRotationDegrees(-90);
    // y 30 is 30 units along the turned track. Read along the screen's x axis, the same touch
    // would give 50.
    touches().handleTouchBegan({100, 30}, root_.get());
    EXPECT_NEAR(slider_->getValue(), 30, 1e-3);
    // Being 3 pixels off the axis does not matter; the distance along it gives 90.
    touches().handleTouchMoved({103, 90});
    touches().handleTouchEnded({103, 90});
    EXPECT_NEAR(slider_->getValue(), 90, 1e-3);
    // Across the turned track, far from its axis: not a touch of the slider.
    touches().handleTouchBegan({160, 50}, root_.get());
    touches().handleTouchEnded({160, 50});
    EXPECT_NEAR(slider_->getValue(), 90, 1e-3);
    // One report from the beginning and one from the move: neither the end nor the touch beside
    // the track adds another.
    EXPECT_EQ(reports_.size(), 2u);
}

} // namespace
} // namespace stage
