// The translated half of the ore table.
#include "world/catalog/OreTable.h"

namespace delvix {

// Fills the names with the untranslated keys, so lookups work before the first refresh with a
// translator.
OreTable::OreTable()
{
    refresh(nullptr);
}

OreTable& OreTable::instance()
{
    static OreTable table;
    return table;
}

const std::string& OreTable::nameOfRow(std::size_t row) const
{
    // Row 23 and above share the closing row, whose empty key translateKey leaves empty.
    return row < kOreRowCount ? names_[row] : names_[kOreClosingRow];
}

void OreTable::refresh(const Translate& translate)
{
    for (std::size_t row = 0; row < kOreRowCount; ++row) {
        names_[row] = translateKey(translate, kOreRecords[row].nameKey);
    }
}

} // namespace delvix
