// The translated half of the input-mode table.
#include "world/catalog/InputModes.h"

namespace delvix {

namespace {
// Keeps a translated name beside each constant input-mode row. Lookups use the id directly as the
// index, so the rows must stay in id order.
const std::string kNoText;
} // namespace

InputModes::InputModes()
{
    refresh(nullptr);
}

InputModes& InputModes::instance()
{
    static InputModes modes;
    return modes;
}

const InputModeRecord* InputModes::record(int id)
{
    // The id is checked while still signed, so -1 is refused before the cast.
    return id >= 0 && id < inputmode::kCount ? &kInputModeRecords[static_cast<std::size_t>(id)] : nullptr;
}

const std::string& InputModes::name(int id) const
{
    return id >= 0 && id < inputmode::kCount ? names_[static_cast<std::size_t>(id)] : kNoText;
}

void InputModes::refresh(const Translate& translate)
{
    for (std::size_t row = 0; row < names_.size(); ++row) {
        names_[row] = translateKey(translate, kInputModeRecords[row].nameKey);
    }
}

} // namespace delvix
