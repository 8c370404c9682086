// One entry of a key and gamepad focus list: the node it highlights, the scales it is drawn at
// with and without the focus, and the caller's number for it.
#pragma once

#include "stage/base/Ref.h"
#include "stage/scene/Node.h"
#include "stage/ui/MenuItem.h"

#include <cstdint>

namespace delvix {

class MenuSelectItem : public stage::Ref {
public:
    /// An entry for a button that key activation may press.
    static stage::RefPtr<MenuSelectItem> forButton(stage::MenuItem* button, float fx, float fy, std::int32_t id);
    /// An entry for a label or picture; the screen acts on its id itself.
    static stage::RefPtr<MenuSelectItem> forNode(stage::Node* node, float fx, float fy, std::int32_t id);

    /// The node's scale when it was added; the selected scale is that times the factors.
    MenuSelectItem(stage::Node* node, stage::MenuItem* button, float fx, float fy, std::int32_t id);

    [[nodiscard]] std::int32_t getId() const { return id_; }
    [[nodiscard]] float getNormalScaleX() const { return normalScaleX_; }
    [[nodiscard]] float getNormalScaleY() const { return normalScaleY_; }
    [[nodiscard]] float getSelectedScaleX() const { return selectedScaleX_; }
    [[nodiscard]] float getSelectedScaleY() const { return selectedScaleY_; }
    /// The focused node; borrowed, it must outlive the entry.
    [[nodiscard]] stage::Node* getNode() const { return node_; }
    /// The same node as a button, or null for an entry added as a plain node.
    [[nodiscard]] stage::MenuItem* getButton() const { return button_; }

    /// Draws the node at its selected or its normal scale.
    void showFocus(bool focused) const;

private:
    std::int32_t id_;
    float normalScaleX_, normalScaleY_;
    float selectedScaleX_, selectedScaleY_;
    stage::Node* node_;        // borrowed: normally a child of a menu on display
    stage::MenuItem* button_;  // borrowed, the same object as node_, or null
};

} // namespace delvix
