// The translated half of the item catalog.
#include "world/catalog/ItemCatalog.h"

namespace delvix {

namespace {

// Finds items by scanning the constant rows for their id, then reads the translated name or
// description at the same row index. The two text arrays therefore run parallel to kItemRecords,
// and refresh fills both in one pass.
const std::string kNoText;

// The row of `id`, or kCount when no row has it.
std::size_t rowOf(int id)
{
    for (std::size_t row = 0; row < kItemRecords.size(); ++row) {
        if (kItemRecords[row].id == id) {
            return row;
        }
    }
    // One past the last row fails the bounds check of each caller: an id of 15 gives nullptr from
    // findById and the empty text from name and description.
    return kItemRecords.size();
}

} // namespace

ItemCatalog::ItemCatalog()
{
    refresh(nullptr);
}

ItemCatalog& ItemCatalog::instance()
{
    static ItemCatalog catalog;
    return catalog;
}

const ItemRecord* ItemCatalog::findById(int id)
{
    const std::size_t row = rowOf(id);
    return row < kItemRecords.size() ? &kItemRecords[row] : nullptr;
}

const std::string& ItemCatalog::name(int id) const
{
    const std::size_t row = rowOf(id);
    // The reference points into the catalog, so its text changes with the next refresh.
    return row < names_.size() ? names_[row] : kNoText;
}

const std::string& ItemCatalog::description(int id) const
{
    const std::size_t row = rowOf(id);
    return row < descriptions_.size() ? descriptions_[row] : kNoText;
}

void ItemCatalog::refresh(const Translate& translate)
{
    for (std::size_t row = 0; row < kItemRecords.size(); ++row) {
        names_[row] = translateKey(translate, kItemRecords[row].nameKey);
        descriptions_[row] = translateKey(translate, kItemRecords[row].descriptionKey);
    }
}

} // namespace delvix
