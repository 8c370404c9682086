/*
 * Builds picture-based menu items from names, leaving the pressed and disabled behaviour to
 * MenuItemSprite. Both factories go through one template and differ just in the function that
 * turns a name into a node.
 */
#include "stage/ui/MenuItemImage.h"

#include "stage/scene/Sprite.h"

namespace stage {

namespace {

// `make` maps a name to a RefPtr<Node>. An empty selected or disabled name skips its setter and
// leaves that slot null, so a press then tints the normal picture and a disabled item goes on
// showing it.
template <class Make>
RefPtr<MenuItemImage> build(const std::string& normal, const std::string& selected, const std::string& disabled,
                            MenuItem::Callback callback, Make make)
{
    auto item = makeRef<MenuItemImage>();
    item->setNormalImage(make(normal));
    if (!selected.empty()) item->setSelectedImage(make(selected));
    if (!disabled.empty()) item->setDisabledImage(make(disabled));
    item->setCallback(std::move(callback));
    return item;
}

} // namespace

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                            const std::string& disabledFile, Callback callback)
{
    return build(normalFile, selectedFile, disabledFile, std::move(callback),
                 [](const std::string& file) { return RefPtr<Node>(Sprite::create(file)); });
}

RefPtr<MenuItemImage> MenuItemImage::createWithSpriteFrameNames(const std::string& normalFrame,
                                                                const std::string& selectedFrame,
                                                                const std::string& disabledFrame, Callback callback)
{
    // Same path as create, with the names looked up as sprite frames instead of files.
    return build(normalFrame, selectedFrame, disabledFrame, std::move(callback),
                 [](const std::string& name) { return RefPtr<Node>(Sprite::createWithSpriteFrameName(name)); });
}

} // namespace stage
