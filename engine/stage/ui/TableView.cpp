/*
 * Shows a column of rows with cells only for those in view, and reuses the cells that scroll out.
 * reloadData measures the rows into tops_, the running sum of heights that placement, clamping and
 * visibility work from; until it has run there are no rows. A drag goes through touchMoved to
 * setContentOffset, which moves the container and has updateCells queue departed cells before it
 * asks the data source for new ones. A touch that never became a drag is reported to the delegate
 * as a tap.
 */
#include "stage/ui/TableView.h"

#include "stage/input/TouchDispatcher.h"
#include "stage/render/RenderContext.h"
#include "stage/stage/Stage.h"

#include <algorithm>

namespace stage {

RefPtr<TableView> TableView::create(TableViewDataSource* source, Size viewSize)
{
    return makeRef<TableView>(source, viewSize);
}

TableView::TableView(TableViewDataSource* source, Size viewSize)
    : source_(source), container_(Node::create()), listener_(TouchListener::create())
{
    Node::setContentSize(viewSize);
    addChild(container_);
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const Touch& t) { return touchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { touchMoved(t); };
    listener_->onTouchEnded = [this](const Touch& t) { touchEnded(t); };
    listener_->onTouchCancelled = [this](const Touch&) { tracking_ = dragging_ = false; };
}

void TableView::setContentSize(Size s)
{
    Node::setContentSize(s);
    if (container_) setContentOffset(offset_);
}

void TableView::onEnter()
{
    Node::onEnter();
    // A listener that already has a node is not registered a second time.
    if (!listener_->getNode()) Stage::instance().touchDispatcher().addListener(listener_, this);
}

void TableView::onExit()
{
    tracking_ = dragging_ = false;
    Stage::instance().touchDispatcher().removeListener(listener_.get());
    Node::onExit();
}

// Rows of 40, 40 and 60 give tops_ = {0, 40, 80, 140}, one entry more than there are rows.
// Negative heights count as 0, so tops_ never decreases, which the binary search in updateCells
// relies on.
void TableView::reloadData()
{
    while (!shown_.empty()) recycle(shown_.size() - 1);
    tops_.assign(1, 0.0f);
    const int count = source_ ? std::max(0, source_->numberOfCellsInTableView(this)) : 0;
    for (int i = 0; i < count; ++i)
        tops_.push_back(tops_.back() + std::max(0.0f, source_->tableCellSizeForIndex(this, i).height));
    // Set directly because setContentOffset returns early on an unchanged offset, while fresh rows
    // must be placed and shown regardless.
    offset_ = std::clamp(offset_, 0.0f, getMaxOffset());
    placeContainer();
    updateCells();
}

RefPtr<TableViewCell> TableView::dequeueCell()
{
    if (queue_.empty()) return {};
    RefPtr<TableViewCell> cell = std::move(queue_.back());
    queue_.pop_back();
    return cell;
}

// Zero when the rows are shorter than the view, which also keeps the clamps' upper bound from
// falling below 0.
float TableView::getMaxOffset() const { return std::max(0.0f, getContentHeight() - getContentSize().height); }

void TableView::setContentOffset(float offset)
{
    const float clamped = std::clamp(offset, 0.0f, getMaxOffset());
    // Dragging on past either end stops here, so the delegate is not told of a scroll that moved
    // nothing.
    if (clamped == offset_) return;
    offset_ = clamped;
    placeContainer();
    updateCells();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

TableViewCell* TableView::cellAtIndex(int idx) const
{
    for (const RefPtr<TableViewCell>& cell : shown_)
        if (cell->getIdx() == idx) return cell.get();
    return nullptr;
}

// With a view 100 high over 140 of rows, offset 0 puts the container at y = -40 and offset 30 at y
// = -10.
void TableView::placeContainer()
{
    // Rows hang from the view's top edge; scrolling lifts them by the offset.
    container_->setPosition(0, getContentSize().height - getContentHeight() + offset_);
}

void TableView::recycle(std::size_t shownIndex)
{
    // This reference keeps the cell alive while shown_ and the container let go of it.
    RefPtr<TableViewCell> cell = std::move(shown_[shownIndex]);
    shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(shownIndex));
    container_->removeChild(cell.get(), false);
    cell->reset();
    queue_.push_back(std::move(cell));
}

void TableView::updateCells()
{
    const int count = getNumberOfCells();
    const float viewTop = offset_;
    const float viewBottom = offset_ + getContentSize().height;
    // Both comparisons are strict, so a row that merely touches an edge of the view is out.
    auto inView = [&](int i) {
        const auto u = static_cast<std::size_t>(i);
        return i >= 0 && i < count && tops_[u + 1] > viewTop && tops_[u] < viewBottom;
    };
    // Cells that left the view go to the queue first, so the data source can reuse them.
    for (std::size_t k = shown_.size(); k-- > 0;)
        if (!inView(shown_[k]->getIdx())) recycle(k);
    if (!source_ || count == 0) return;
    // The last row starting at or above the view's top: with tops_ = {0, 40, 80, 140} and viewTop
    // 50, the first larger entry is 80 at index 2, giving row 1.
    const auto first = static_cast<int>(std::upper_bound(tops_.begin(), tops_.end(), viewTop) - tops_.begin()) - 1;
    const float total = getContentHeight();
    for (int i = std::max(first, 0); i < count && tops_[static_cast<std::size_t>(i)] < viewBottom; ++i) {
        if (!inView(i) || cellAtIndex(i)) continue;
        RefPtr<TableViewCell> cell = source_->tableCellAtIndex(this, i);
        // The row stays empty and is asked for again at the next update.
        if (!cell) continue;
        if (cell->getParent()) cell->removeFromParent(false);
        // A cell returned while still queued could otherwise be handed out again while it is on
        // show.
        std::erase(queue_, cell);
        const auto u = static_cast<std::size_t>(i);
        cell->setIdx(i);
        cell->setAnchorPoint({0, 0});
        cell->setContentSize({source_->tableCellSizeForIndex(this, i).width, tops_[u + 1] - tops_[u]});
        // Cells are placed by their bottom edge: of 140 in total, a first row of 40 sits at y =
        // 100.
        cell->setPosition(0, total - tops_[u + 1]);
        container_->addChild(cell);
        shown_.push_back(std::move(cell));
    }
}

void TableView::visit(RenderContext& ctx, const AffineTransform& parentToWorld, std::uint8_t parentOpacity)
{
    if (!isVisible()) return;
    const Size s = getContentSize();
    const Rect world = parentToWorld.concat(nodeToParentTransform()).applyToRect({0, 0, s.width, s.height});
    ctx.setClip(&world);
    Node::visit(ctx, parentToWorld, parentOpacity);
    ctx.setClip(nullptr);
}

bool TableView::touchBegan(const Touch& touch)
{
    // One finger at a time: a second touch is refused while the first is tracked.
    if (tracking_ || !isVisible() || !isRunning()) return false;
    const Vec2 p = convertToNodeSpace(touch.getLocation());
    const Size s = getContentSize();
    if (!Rect(0, 0, s.width, s.height).containsPoint(p)) return false;
    tracking_ = true;
    dragging_ = false;
    return true;
}

void TableView::touchMoved(const Touch& touch)
{
    if (!tracking_) return;
    const Vec2 now = convertToNodeSpace(touch.getLocation());
    if (!dragging_) {
        // Measured from where the touch began, not from the last move, so a slow drag also gets
        // past the threshold.
        if (now.distance(convertToNodeSpace(touch.getStartLocation())) < kDragThreshold) return;
        dragging_ = true;
    }
    // A finger moving up lifts the rows, showing later ones.
    setContentOffset(offset_ + now.y - convertToNodeSpace(touch.getPreviousLocation()).y);
}

void TableView::touchEnded(const Touch& touch)
{
    if (!tracking_) return;
    tracking_ = false;
    if (dragging_) {
        dragging_ = false;
        return;
    }
    if (!delegate_) return;
    const Vec2 p = container_->convertToNodeSpace(touch.getLocation());
    const Size s = getContentSize();
    // Cells at the edges can reach beyond the view, and a release over their clipped part is no
    // tap.
    if (!Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(touch.getLocation()))) return;
    for (const RefPtr<TableViewCell>& cell : shown_) {
        const Rect box = cell->getBoundingBox();
        if (!box.containsPoint(p)) continue;
        const RefPtr<TableView> self(this);  // the delegate may close the view
        // `cell` refers into shown_, which the delegate may change by reloading; this copy stays
        // valid, and returning right after the call avoids stepping on through a changed list.
        const RefPtr<TableViewCell> touched = cell;
        delegate_->tableCellTouched(this, touched.get());
        return;
    }
}

} // namespace stage
