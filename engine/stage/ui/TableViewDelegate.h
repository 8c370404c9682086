// What a TableView tells whoever listens: taps on cells and scrolling.
#pragma once

namespace stage {

class TableView;
class TableViewCell;

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    /// After the content offset changed.
    virtual void scrollViewDidScroll(TableView* /*table*/) {}
    /// Kept for delegates that also serve zooming views; a table view never zooms.
    virtual void scrollViewDidZoom(TableView* /*table*/) {}
    /// A touch began and ended on `cell` without dragging.
    virtual void tableCellTouched(TableView* /*table*/, TableViewCell* /*cell*/) {}
};

} // namespace stage
