// Entries of the focus list.
#include "input/MenuSelectItem.h"

namespace delvix {

// Creates focus-list entries that remember a node's resting scale and switch it to an enlarged or
// reduced one while focused.
stage::RefPtr<MenuSelectItem> MenuSelectItem::forButton(stage::MenuItem* button, float fx, float fy, std::int32_t id)
{
    return stage::makeRef<MenuSelectItem>(button, button, fx, fy, id);
}

stage::RefPtr<MenuSelectItem> MenuSelectItem::forNode(stage::Node* node, float fx, float fy, std::int32_t id)
{
    return stage::makeRef<MenuSelectItem>(node, nullptr, fx, fy, id);
}

// The node must not be null, as its scale is read here. A scale of 0.5 with a factor of 1.2 gives
// 0.6 when focused.
MenuSelectItem::MenuSelectItem(stage::Node* node, stage::MenuItem* button, float fx, float fy, std::int32_t id)
    : id_(id),
      normalScaleX_(node->getScaleX()),
      normalScaleY_(node->getScaleY()),
      selectedScaleX_(normalScaleX_ * fx),
      selectedScaleY_(normalScaleY_ * fy),
      node_(node),
      button_(button)
{
}

void MenuSelectItem::showFocus(bool focused) const
{
    node_->setScaleX(focused ? selectedScaleX_ : normalScaleX_);
    node_->setScaleY(focused ? selectedScaleY_ : normalScaleY_);
}

} // namespace delvix
