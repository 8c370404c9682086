// A menu item made of pictures named by file or by sprite frame.
#pragma once

#include "stage/ui/MenuItemSprite.h"

#include <string>

namespace stage {

class MenuItemImage : public MenuItemSprite {
public:
    /// Pictures from files (asset names or paths); "" leaves that state without a picture.
    /// A picture that cannot be loaded is logged by name and stays empty.
    static RefPtr<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile = "",
                                        const std::string& disabledFile = "", Callback callback = {});
    /// Pictures from frames of the sprite-frame cache; "" as above.
    static RefPtr<MenuItemImage> createWithSpriteFrameNames(const std::string& normalFrame,
                                                            const std::string& selectedFrame = "",
                                                            const std::string& disabledFrame = "",
                                                            Callback callback = {});
};

} // namespace stage
