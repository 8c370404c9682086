// What a TableView asks of whoever owns the rows.
#pragma once

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"
#include "stage/ui/TableViewCell.h"

namespace stage {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    /// The size of row `idx`; rows are laid out top to bottom.
    virtual Size tableCellSizeForIndex(TableView* table, int idx) = 0;
    /// A cell showing row `idx`: one from `table->dequeueCell()` filled again, or a new one.
    virtual RefPtr<TableViewCell> tableCellAtIndex(TableView* table, int idx) = 0;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
};

} // namespace stage
