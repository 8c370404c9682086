// The held keys the frame step reads: one table for the direction keys, one for the confirm keys.
#pragma once

#include "stage/input/KeyCode.h"
#include "world/rules/Steering.h"

#include <array>

namespace delvix {

/// A press sets a key in both tables and a release clears it in both; taking a confirm clears
/// Enter from the confirm table only, so holding Enter confirms once while the d-pad centre,
/// which is not cleared, keeps confirming until it is released.
class KeyTables {
public:
    void press(stage::KeyCode code) { set(code, true); }
    void release(stage::KeyCode code) { set(code, false); }
    void clear();

    [[nodiscard]] bool isHeld(stage::KeyCode code) const { return direction_[stage::keyIndex(code)]; }

    /// True when Enter or the d-pad centre is set in the confirm table; clears Enter there.
    bool takeConfirm();

    /// Widens `steer` by the held arrows and d-pad directions to full strength.
    [[nodiscard]] Steer applyDirections(Steer steer) const;

    /// The map view's pan per step before scaling: left +1, right -1 (right wins), up -1,
    /// down +1 (down wins).
    [[nodiscard]] stage::Vec2 mapPan() const;

private:
    void set(stage::KeyCode code, bool down);
    [[nodiscard]] bool eitherHeld(stage::KeyCode arrow, stage::KeyCode dpad) const
    {
        return isHeld(arrow) || isHeld(dpad);
    }

    std::array<bool, stage::kKeyCodeCount> direction_{};
    std::array<bool, stage::kKeyCodeCount> confirm_{};
};

} // namespace delvix
