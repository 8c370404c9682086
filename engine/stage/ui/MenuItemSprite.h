// A menu item shown by given nodes (usually sprites): one for normal, optionally one for
// pressed and one for disabled. Without a pressed picture the normal one is tinted darker.
// The item's scale is never touched, so a focus highlight by scale stays in charge of it.
#pragma once

#include "stage/base/Color.h"
#include "stage/ui/MenuItem.h"

namespace stage {

class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(RefPtr<Node> normal, RefPtr<Node> selected = {}, RefPtr<Node> disabled = {},
                                         Callback callback = {});

    /// Sets the normal picture; the item's content size becomes its size.
    void setNormalImage(RefPtr<Node> image);
    void setSelectedImage(RefPtr<Node> image);
    void setDisabledImage(RefPtr<Node> image);
    [[nodiscard]] Node* getNormalImage() const { return normal_.get(); }
    [[nodiscard]] Node* getSelectedImage() const { return selected_.get(); }
    [[nodiscard]] Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

    /// How much of the normal picture's colour is kept when it stands in for a pressed one.
    static constexpr float kPressedShade = 0.7f;

private:
    void replace(RefPtr<Node>& slot, RefPtr<Node> image, int z);
    void showState();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
    Color3B normalColor_;  // the normal picture's own colour while it is shaded
    bool shaded_ = false;
};

} // namespace stage
