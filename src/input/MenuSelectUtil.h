// A screen's key and gamepad focus list: an ordered list of its buttons and rows, one of which
// may be focused. The focus is shown by scale alone: the focused entry's node is drawn at its
// selected scale, every other one at the scale it had when it was added.
#pragma once

#include "input/FocusKeys.h"
#include "input/MenuSelectItem.h"

#include "stage/base/Ref.h"
#include "stage/input/KeyCode.h"
#include "stage/scene/Node.h"
#include "stage/ui/MenuItem.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace delvix {

class MenuSelectUtil {
public:
    /// The id of a button that the activate key presses.
    static constexpr std::int32_t kPressableId = -1;

    /// Empty, nothing focused.
    MenuSelectUtil() = default;
    MenuSelectUtil(const MenuSelectUtil&) = delete;
    MenuSelectUtil& operator=(const MenuSelectUtil&) = delete;

    /// Appends a button; its current scale becomes its normal scale and (scale x · fx,
    /// scale y · fy) its selected scale. Null adds nothing; the focus does not change. The
    /// button is borrowed and must stay alive while it is listed.
    void addItem(stage::MenuItem* item, float fx, float fy, std::int32_t id);
    /// Appends a label or picture the same way; `runSelected` never presses it.
    void addItem(stage::Node* node, float fx, float fy, std::int32_t id);

    /// Focuses the next entry; from none or from the last entry, the first.
    void selectNextItem();
    /// Focuses the previous entry; from none or from the first entry, the last.
    void selectPrevItem();
    /// Draws every entry at its normal scale and the focused one at its selected scale.
    void updateScale();
    /// Presses the focused entry when it was added as a button (as a tap on it would);
    /// nothing when nothing is focused or the entry is a plain node.
    void runSelected();
    /// The focused entry's id, or -1 when nothing is focused.
    [[nodiscard]] std::int32_t getSelectedId() const;
    /// Drops every entry; nothing is focused afterwards. Scales are left as they are.
    void removeAllItems();

    /// Moves the focus for a previous or next key of `keys`; for an activate key presses the
    /// focused entry when its id is -1. Returns the key's role, so that a screen can act on
    /// other ids (and on keys the table leaves to it) itself.
    FocusKeyRole handleKey(stage::KeyCode key, std::span<const FocusKeyBinding> keys);

    /// Index of the focused entry, or -1.
    [[nodiscard]] std::int32_t getSelectedIndex() const { return selectedIndex_; }
    [[nodiscard]] std::size_t getItemCount() const { return items_.size(); }
    /// The entry at `index`, or null past the end.
    [[nodiscard]] const MenuSelectItem* getItem(std::size_t index) const;

private:
    void select(std::int32_t index);
    [[nodiscard]] const MenuSelectItem* focused() const;

    std::int32_t selectedIndex_ = -1;
    std::vector<stage::RefPtr<MenuSelectItem>> items_;
};

} // namespace delvix
