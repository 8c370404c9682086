// What the game scene asks of its heads-up display; the HUD layer implements it.
#pragma once

namespace delvix {

/// The HUD as the game sees it: the entrance icon, the menus it opens and its read-outs.
/// The game borrows it (null while the scene has none) and never owns it.
class GameHudView {
public:
    virtual ~GameHudView() = default;

    /// The entrance icon type on show (11 saloon, 13 house, 14 sign, 15 bank, 17 teleport), 0 for none.
    [[nodiscard]] virtual int entranceIconType() const = 0;
    /// Shows the icon of `type`; ignored while another is up.
    virtual void showEntranceMenu(int type) = 0;
    /// Fades the icon on show away.
    virtual void hideEntranceMenu() = 0;

    /// Slides the panels away and pauses the game.
    virtual void hideHUD() = 0;
    virtual void showSaloon() = 0;
    virtual void showHouse() = 0;
    virtual void showBank() = 0;
    virtual void showUseMenu() = 0;

    /// Stamina 0..100.
    virtual void updateHealth(float percent) = 0;
    virtual void updateMoney(unsigned amount) = 0;
    /// Free places left in the backpack.
    virtual void updateBackpackCapacity(int freePlaces) = 0;
};

} // namespace delvix
