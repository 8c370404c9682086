// A full-screen holder of menu items that turns touches into presses: a touch that begins on
// an enabled item selects it, moving off deselects it (and selects whatever item is under the
// finger), and ending on an item activates it. The menu claims, and swallows, only touches
// that begin on one of its items.
#pragma once

#include "stage/input/TouchListener.h"
#include "stage/scene/Layer.h"
#include "stage/ui/MenuItem.h"

#include <initializer_list>

namespace stage {

class Menu : public Layer {
public:
    static RefPtr<Menu> create();
    /// A menu holding `items` (added as children in this order).
    static RefPtr<Menu> createWithItems(std::initializer_list<RefPtr<MenuItem>> items);

    Menu();

    /// A disabled menu claims no touches.
    void setEnabled(bool on) { enabled_ = on; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    /// The item being pressed by the current touch, or null.
    [[nodiscard]] MenuItem* getSelectedItem() const { return selected_.get(); }
    /// The front-most enabled, visible item under the screen point, or null.
    [[nodiscard]] MenuItem* itemAt(Vec2 world) const;

    void onEnter() override;
    void onExit() override;

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled();
    void press(MenuItem* item);

    RefPtr<TouchListener> listener_;
    RefPtr<MenuItem> selected_;  // kept alive while pressed: a callback may remove it
    bool enabled_ = true;
    bool tracking_ = false;
};

} // namespace stage
