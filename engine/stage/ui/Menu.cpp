/*
 * Follows one touch from begin to end or cancel and keeps at most one item pressed meanwhile. The
 * listener's callbacks feed the touch methods, which find the item with itemAt and change the
 * selection through press. tracking_ marks a claimed touch and stays set while the finger is off
 * the items, when selected_ is null.
 */
#include "stage/ui/Menu.h"

#include "stage/input/TouchDispatcher.h"
#include "stage/stage/Stage.h"

namespace stage {

RefPtr<Menu> Menu::create() { return makeRef<Menu>(); }

RefPtr<Menu> Menu::createWithItems(std::initializer_list<RefPtr<MenuItem>> items)
{
    auto menu = create();
    for (const RefPtr<MenuItem>& item : items) menu->addChild(item);
    return menu;
}

Menu::Menu() : listener_(TouchListener::create())
{
    listener_->setSwallowTouches(true);
    // These capture a plain `this`: the menu owns the listener, so a RefPtr here would form a
    // cycle.
    listener_->onTouchBegan = [this](const Touch& t) { return touchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { touchMoved(t); };
    listener_->onTouchEnded = [this](const Touch& t) { touchEnded(t); };
    listener_->onTouchCancelled = [this](const Touch&) { touchCancelled(); };
}

void Menu::onEnter()
{
    Layer::onEnter();
    // Registered while running only; a cleanup on removal may have dropped it before.
    if (!listener_->getNode()) Stage::instance().touchDispatcher().addListener(listener_, this);
}

void Menu::onExit()
{
    // Without this reset a menu that left in mid-press would come back with tracking_ set, and
    // touchBegan would refuse new touches.
    touchCancelled();
    Stage::instance().touchDispatcher().removeListener(listener_.get());
    Layer::onExit();
}

MenuItem* Menu::itemAt(Vec2 world) const
{
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& touch)
{
    if (tracking_ || !enabled_ || !isVisible() || !isRunning()) return false;
    MenuItem* item = itemAt(touch.getLocation());
    if (!item) return false;
    tracking_ = true;
    press(item);
    return true;
}

void Menu::press(MenuItem* item)
{
    // Moving within one item must not repeat its callbacks; a null `item` just deselects.
    if (selected_.get() == item) return;
    if (selected_) selected_->unselected();
    selected_ = RefPtr<MenuItem>(item);
    if (selected_) selected_->selected();
}

void Menu::touchMoved(const Touch& touch)
{
    if (tracking_) press(itemAt(touch.getLocation()));
}

void Menu::touchEnded(const Touch& touch)
{
    if (!tracking_) return;
    const RefPtr<Menu> self(this);  // the item's callback may release the menu
    // Looks up the item again at the lifting point, so a release off the items activates nothing.
    press(itemAt(touch.getLocation()));
    tracking_ = false;
    // The state is cleared before activate, so a callback that takes the menu off the stage finds
    // no press left to cancel.
    const RefPtr<MenuItem> item = std::exchange(selected_, {});
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::touchCancelled()
{
    tracking_ = false;
    if (const RefPtr<MenuItem> item = std::exchange(selected_, {})) item->unselected();
}

} // namespace stage
