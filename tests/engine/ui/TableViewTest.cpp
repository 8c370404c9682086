// The vertical table view: which rows exist as cells, reuse while scrolling, taps, clipping.
#include "stage/input/TouchDispatcher.h"
#include "stage/scene/Sprite.h"
#include "stage/stage/Stage.h"
#include "stage/ui/TableView.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace stage {
namespace {

// A cell that remembers which row its data source last filled it with.
class RowCell : public TableViewCell {
public:
    int row = -1;
};

// Rows 100 x 20 each, drawn as red bars.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    int count = 10;
    int created = 0;
    int reused = 0;
    std::vector<int> touched;
    int scrolls = 0;

    Size tableCellSizeForIndex(TableView*, int) override { return {100, 20}; }
    RefPtr<TableViewCell> tableCellAtIndex(TableView* table, int idx) override
    {
        RefPtr<TableViewCell> cell = table->dequeueCell();
        if (cell) {
            ++reused;
        } else {
            ++created;
            cell = makeRef<RowCell>();
            auto bar = Sprite::createWithTexture(uitest::solidTexture(100, 20, {255, 0, 0, 255}));
            bar->setAnchorPoint({0, 0});
            cell->addChild(bar);
        }
        static_cast<RowCell*>(cell.get())->row = idx;
        return cell;
    }
    int numberOfCellsInTableView(TableView*) override { return count; }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(TableView*) override { ++scrolls; }
};

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = Node::create();
        root_->onEnter();
        // A 100 x 50 view with its bottom-left corner at (10, 10): two and a half rows.
        table_ = TableView::create(&rows_, {100, 50});
        table_->setDelegate(&rows_);
        table_->setPosition(10, 10);
        root_->addChild(table_);
        table_->reloadData();
    }
    void TearDown() override
    {
        root_->onExit();
        root_->cleanup();
        EXPECT_EQ(touches().listenerCount(), 0u);
    }
    static TouchDispatcher& touches() { return Stage::instance().touchDispatcher(); }
    void tap(float x, float y)
    {
        touches().handleTouchBegan({x, y}, root_.get());
        touches().handleTouchEnded({x, y});
    }
    std::vector<int> shownRows() const
    {
        std::vector<int> out;
        for (int i = 0; i < table_->getNumberOfCells(); ++i)
            if (TableViewCell* c = table_->cellAtIndex(i)) {
                EXPECT_EQ(static_cast<RowCell*>(c)->row, i) << "a cell shows another row than its index";
                out.push_back(i);
            }
        return out;
    }

    Rows rows_;
    RefPtr<Node> root_;
    RefPtr<TableView> table_;
};

TEST_F(TableViewTest, OnlyTheRowsInViewExistAndRowZeroIsAtTheTop)
{
    EXPECT_EQ(table_->getNumberOfCells(), 10);
    EXPECT_FLOAT_EQ(table_->getContentHeight(), 200);
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rows_.created, 3);
    TableViewCell* first = table_->cellAtIndex(0);
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->convertToWorldSpace({0, 20}).y, 60);
    EXPECT_FLOAT_EQ(first->convertToWorldSpace({0, 0}).x, 10);
    EXPECT_FLOAT_EQ(table_->cellAtIndex(1)->convertToWorldSpace({0, 20}).y, 40);
}

TEST_F(TableViewTest, ScrollingReusesTheCellsThatLeftTheView)
{
    table_->setContentOffset(100);
    EXPECT_EQ(shownRows(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(rows_.created, 3);
    EXPECT_EQ(rows_.reused, 3);
    EXPECT_EQ(table_->shownCellCount(), 3u);
    EXPECT_EQ(table_->queuedCellCount(), 0u);
    EXPECT_FLOAT_EQ(table_->cellAtIndex(5)->convertToWorldSpace({0, 20}).y, 60);

    table_->setContentOffset(15);  // view 15..65: row 0 mostly hidden above, row 3 peeking in
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 1, 2, 3}));
    table_->setContentOffset(1000);
    EXPECT_FLOAT_EQ(table_->getContentOffset(), 150);
    EXPECT_EQ(shownRows(), (std::vector<int>{7, 8, 9}));
    table_->setContentOffset(-5);
    EXPECT_FLOAT_EQ(table_->getContentOffset(), 0);
    EXPECT_EQ(rows_.created, 4);  // at offset 15 four rows were in view at once
    EXPECT_GE(rows_.scrolls, 4);
}

TEST_F(TableViewTest, DraggingScrollsAndATapReachesTheDelegateWithTheCell)
{
    tap(50, 55);
    EXPECT_EQ(rows_.touched, (std::vector<int>{0}));

    touches().handleTouchBegan({50, 20}, root_.get());
    touches().handleTouchMoved({50, 25});  // too short to be a drag
    EXPECT_FLOAT_EQ(table_->getContentOffset(), 0);
    touches().handleTouchMoved({50, 45});
    EXPECT_FLOAT_EQ(table_->getContentOffset(), 20);
    touches().handleTouchEnded({50, 45});
    EXPECT_EQ(rows_.touched.size(), 1u);  // a drag is not a tap

    tap(50, 55);  // the top of the view now shows row 1
    EXPECT_EQ(rows_.touched, (std::vector<int>{0, 1}));
    EXPECT_EQ(shownRows(), (std::vector<int>{1, 2, 3}));
}

TEST_F(TableViewTest, TouchesOutsideTheViewAreNotClaimed)
{
    int behind = 0;
    auto back = Node::create();
    root_->addChild(back, -1);
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&behind](const Touch&) { return ++behind > 0; };
    touches().addListener(listener, back.get());
    tap(50, 70);  // above the view, where a hidden row would be
    tap(50, 5);
    EXPECT_EQ(behind, 2);
    EXPECT_TRUE(rows_.touched.empty());
}

TEST_F(TableViewTest, ReloadDataAsksAgainAndKeepsTheOffsetInRange)
{
    table_->setContentOffset(150);
    rows_.count = 2;
    table_->reloadData();
    EXPECT_EQ(table_->getNumberOfCells(), 2);
    EXPECT_FLOAT_EQ(table_->getContentOffset(), 0);
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 1}));
    // Fewer rows than the view holds still hang from the top.
    EXPECT_FLOAT_EQ(table_->cellAtIndex(0)->convertToWorldSpace({0, 20}).y, 60);
    rows_.count = 0;
    table_->reloadData();
    EXPECT_EQ(table_->shownCellCount(), 0u);
    tap(50, 55);
    EXPECT_TRUE(rows_.touched.empty());
}

TEST_F(TableViewTest, DrawingIsClippedToTheView)
{
    uitest::Frame frame(120, 80);
    frame.draw(*root_);
    const auto ink = frame.find(uitest::isRed);
    ASSERT_TRUE(ink);
    // Row 2 reaches below the view (y 0..9) but is cut at its edge.
    EXPECT_EQ(ink->minY, 10);
    EXPECT_EQ(ink->maxY, 59);
    EXPECT_EQ(ink->minX, 10);
    EXPECT_EQ(ink->maxX, 109);
    // Drawing outside the view afterwards is not clipped.
    auto outside = Sprite::createWithTexture(uitest::solidTexture(4, 4, {0, 0, 255, 255}));
    outside->setPosition(115, 75);
    root_->addChild(outside, 5);
    frame.draw(*root_);
    EXPECT_TRUE(frame.find(uitest::isBlue));
}

} // namespace
} // namespace stage
