/*
 * Keeps up to three pictures as children and shows the one that fits the item's state. The setters
 * and state changes end in showState, which derives visibility and tint from the selected and
 * enabled flags. shaded_ records whether the normal picture is currently darkened, and
 * normalColor_ then holds the colour to give back.
 */
#include "stage/ui/MenuItemSprite.h"

namespace stage {

RefPtr<MenuItemSprite> MenuItemSprite::create(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled,
                                              Callback callback)
{
    auto item = makeRef<MenuItemSprite>();
    item->setNormalImage(std::move(normal));
    item->setSelectedImage(std::move(selected));
    item->setDisabledImage(std::move(disabled));
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemSprite::replace(RefPtr<Node>& slot, RefPtr<Node> image, int z)
{
    // Setting the same node again must not detach and re-add it.
    if (slot == image) return;
    if (slot) removeChild(slot.get());
    slot = std::move(image);
    if (!slot) return;
    slot->setAnchorPoint({0, 0});
    slot->setPosition(0, 0);
    addChild(slot, z);
}

void MenuItemSprite::setNormalImage(RefPtr<Node> image)
{
    // The outgoing picture gets its own colour back before it leaves, and clearing shaded_ makes
    // showState read the new picture's colour afresh.
    if (shaded_ && normal_) normal_->setColor(normalColor_);
    shaded_ = false;
    replace(normal_, std::move(image), 0);
    setContentSize(normal_ ? normal_->getContentSize() : Size{});
    showState();
}

void MenuItemSprite::setSelectedImage(RefPtr<Node> image)
{
    replace(selected_, std::move(image), 0);
    showState();
}

void MenuItemSprite::setDisabledImage(RefPtr<Node> image)
{
    replace(disabled_, std::move(image), 0);
    showState();
}

void MenuItemSprite::selected()
{
    // The base class goes first because showState reads the flag it sets.
    MenuItem::selected();
    showState();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    showState();
}

void MenuItemSprite::setEnabled(bool on)
{
    MenuItem::setEnabled(on);
    showState();
}

void MenuItemSprite::showState()
{
    // Disabling wins over a press, so an item disabled while held loses its pressed look at once.
    const bool pressed = isSelected() && isEnabled();
    const bool greyed = !isEnabled() && disabled_;
    const bool showSelected = pressed && selected_;
    const bool shade = pressed && !selected_ && normal_;
    if (normal_) normal_->setVisible(!showSelected && !greyed);
    if (selected_) selected_->setVisible(showSelected);
    if (disabled_) disabled_->setVisible(greyed);
    // Tints on a change only; a repeated call would save the darkened colour as the original and
    // darken it again. A channel of 255 becomes 178.
    if (shade == shaded_) return;
    if (shade) {
        normalColor_ = normal_->getColor();
        auto dim = [](std::uint8_t v) { return static_cast<std::uint8_t>(static_cast<float>(v) * kPressedShade); };
        normal_->setColor({dim(normalColor_.r), dim(normalColor_.g), dim(normalColor_.b)});
    } else if (normal_) {
        normal_->setColor(normalColor_);
    }
    shaded_ = shade;
}

} // namespace stage
