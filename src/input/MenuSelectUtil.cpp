// The focus list's navigation, highlight and activation.
#include "input/MenuSelectUtil.h"

namespace delvix {

void MenuSelectUtil::addItem(stage::MenuItem* item, float fx, float fy, std::int32_t id)
{
    if (item) items_.push_back(MenuSelectItem::forButton(item, fx, fy, id));
}

void MenuSelectUtil::addItem(stage::Node* node, float fx, float fy, std::int32_t id)
{
    if (node) items_.push_back(MenuSelectItem::forNode(node, fx, fy, id));
}

void MenuSelectUtil::selectNextItem()
{
    const auto count = static_cast<std::int32_t>(items_.size());
    // With no entries there is nothing to focus; a bare "index + 1" would point past the end.
    select(count == 0 ? -1 : (selectedIndex_ < 0 || selectedIndex_ >= count - 1 ? 0 : selectedIndex_ + 1));
}

void MenuSelectUtil::selectPrevItem()
{
    const auto count = static_cast<std::int32_t>(items_.size());
    select(count == 0 ? -1 : (selectedIndex_ <= 0 ? count - 1 : selectedIndex_ - 1));
}

void MenuSelectUtil::select(std::int32_t index)
{
    selectedIndex_ = index;
    updateScale();
}

void MenuSelectUtil::updateScale()
{
    for (const auto& item : items_) item->showFocus(false);
    if (const MenuSelectItem* item = focused()) item->showFocus(true);
}

void MenuSelectUtil::runSelected()
{
    const MenuSelectItem* item = focused();
    if (!item || !item->getButton()) return;
    // The button's callback may rebuild the list, releasing the entry; the button keeps
    // itself alive while it runs, and nothing of the entry is touched afterwards.
    item->getButton()->activate();
}

std::int32_t MenuSelectUtil::getSelectedId() const
{
    const MenuSelectItem* item = focused();
    return item ? item->getId() : -1;
}

void MenuSelectUtil::removeAllItems()
{
    items_.clear();
    selectedIndex_ = -1;
}

FocusKeyRole MenuSelectUtil::handleKey(stage::KeyCode key, std::span<const FocusKeyBinding> keys)
{
    const FocusKeyRole role = focusKeyRole(keys, key);
    switch (role) {
    case FocusKeyRole::previous: selectPrevItem(); break;
    case FocusKeyRole::next: selectNextItem(); break;
    case FocusKeyRole::activate:
        if (getSelectedId() == kPressableId) runSelected();
        break;
    case FocusKeyRole::none: break;
    }
    return role;
}

const MenuSelectItem* MenuSelectUtil::focused() const
{
    return selectedIndex_ < 0 ? nullptr : getItem(static_cast<std::size_t>(selectedIndex_));
}

const MenuSelectItem* MenuSelectUtil::getItem(std::size_t index) const
{
    return index < items_.size() ? items_[index].get() : nullptr;
}

} // namespace delvix
