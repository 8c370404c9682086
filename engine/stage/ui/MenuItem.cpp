#include "stage/ui/MenuItem.h"

namespace stage {

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

void MenuItem::activate()
{
    if (!enabled_ || !callback_) return;
    // The callback may remove this item (a screen change); keep it and the callback alive.
    const RefPtr<MenuItem> self(this);
    const Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool on) { enabled_ = on; }

bool MenuItem::containsWorldPoint(Vec2 world) const
{
    const Vec2 p = convertToNodeSpace(world);
    const Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

} // namespace stage
