// A vertical list of rows scrolled by dragging, row 0 at the top. Only the rows in view exist
// as cells; a cell that scrolls out is kept for the data source to fill again (dequeueCell),
// and drawing is clipped to the view's rectangle.
#pragma once

#include "stage/input/TouchListener.h"
#include "stage/scene/Node.h"
#include "stage/ui/TableViewCell.h"
#include "stage/ui/TableViewDataSource.h"
#include "stage/ui/TableViewDelegate.h"

#include <vector>

namespace stage {

class TableView : public Node {
public:
    /// A view of `viewSize` (its content size) over the rows of `source` (borrowed; it must
    /// outlive the view or be replaced first). Rows are loaded by reloadData().
    static RefPtr<TableView> create(TableViewDataSource* source, Size viewSize);

    TableView(TableViewDataSource* source, Size viewSize);

    void setDataSource(TableViewDataSource* source) { source_ = source; }
    /// Borrowed, like the data source; null for none.
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] TableViewDataSource* getDataSource() const { return source_; }
    [[nodiscard]] TableViewDelegate* getDelegate() const { return delegate_; }

    /// Asks the data source for the rows again; every cell shown goes to the reuse queue first.
    void reloadData();
    /// A cell waiting for reuse, taken off the queue, or null when none waits.
    RefPtr<TableViewCell> dequeueCell();

    /// How far the rows are scrolled up from the top, within 0 .. getMaxOffset().
    void setContentOffset(float offset);
    [[nodiscard]] float getContentOffset() const { return offset_; }
    [[nodiscard]] float getMaxOffset() const;
    /// The height of all rows together.
    [[nodiscard]] float getContentHeight() const { return tops_.empty() ? 0 : tops_.back(); }
    [[nodiscard]] int getNumberOfCells() const { return static_cast<int>(tops_.empty() ? 0 : tops_.size() - 1); }

    /// The shown cell of row `idx`, or null when that row is not in view.
    [[nodiscard]] TableViewCell* cellAtIndex(int idx) const;
    [[nodiscard]] std::size_t shownCellCount() const { return shown_.size(); }
    [[nodiscard]] std::size_t queuedCellCount() const { return queue_.size(); }
    /// The node holding the shown cells; it moves as the rows scroll.
    [[nodiscard]] Node* getContainer() const { return container_.get(); }

    /// The view's size is its content size.
    void setContentSize(Size s) override;

    void onEnter() override;
    void onExit() override;
    void visit(RenderContext& ctx, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) override;

    /// A drag shorter than this, in points of the view's space, is still a tap.
    static constexpr float kDragThreshold = 8.0f;

private:
    void updateCells();
    void placeContainer();
    void recycle(std::size_t shownIndex);
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);

    TableViewDataSource* source_;
    TableViewDelegate* delegate_ = nullptr;
    RefPtr<Node> container_;
    std::vector<float> tops_;  // tops_[i]: distance from the first row's top to row i's; last = total
    std::vector<RefPtr<TableViewCell>> shown_;
    std::vector<RefPtr<TableViewCell>> queue_;
    RefPtr<TouchListener> listener_;
    float offset_ = 0;
    bool tracking_ = false;
    bool dragging_ = false;
};

} // namespace stage
