// One row of a TableView. The view sets its index, size and place; a data source fills it,
// and may subclass it to keep its own children.
#pragma once

#include "stage/scene/Node.h"

namespace stage {

class TableViewCell : public Node {
public:
    static constexpr int kNoIndex = -1;

    static RefPtr<TableViewCell> create() { return makeRef<TableViewCell>(); }
    /// Anchor (0, 0); no index until the view shows it.
    TableViewCell() = default;

    /// The row the cell shows, or kNoIndex while it waits for reuse.
    [[nodiscard]] int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }
    /// Called when the cell leaves the view to wait for reuse.
    virtual void reset() { idx_ = kNoIndex; }

private:
    int idx_ = kNoIndex;
};

} // namespace stage
