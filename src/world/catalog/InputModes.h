// The control schemes the options offer: joystick or touch regions, on the right or the left.
#pragma once

#include "world/catalog/Translate.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace delvix {

/// Input mode ids as the profile stores them.
namespace inputmode {
inline constexpr int kJoystickRight = 0;
inline constexpr int kJoystickLeft = 1;
inline constexpr int kTouchRight = 2;
inline constexpr int kTouchLeft = 3;
inline constexpr int kCount = 4;
} // namespace inputmode

/// One row: the id, the untranslated name and the button picture (a file, not an atlas frame).
struct InputModeRecord {
    int id;
    std::string_view nameKey;
    std::string_view picture;
};

inline constexpr std::array<InputModeRecord, inputmode::kCount> kInputModeRecords{{
    {0, "Joystick, right", "images/options/btn_joyR.png"},
    {1, "Joystick, left", "images/options/btn_joyL.png"},
    {2, "Touch, right", "images/options/btn_touchR.png"},
    {3, "Touch, left", "images/options/btn_touchL.png"},
}};

/// Touch modes hide the joystick and steer with screen regions.
constexpr bool isTouchInputMode(int mode)
{
    return mode == inputmode::kTouchRight || mode == inputmode::kTouchLeft;
}

/// The input-mode table with its translated names.
class InputModes {
public:
    /// Translated names start as the keys.
    InputModes();

    /// The table the options screen shares.
    static InputModes& instance();

    /// The constant row of mode `id` (0..3), or nullptr.
    [[nodiscard]] static const InputModeRecord* record(int id);
    /// The translated name of mode `id`; empty for an unknown id.
    [[nodiscard]] const std::string& name(int id) const;

    /// Re-fills every translated name from its key.
    void refresh(const Translate& translate);

private:
    std::array<std::string, inputmode::kCount> names_;
};

} // namespace delvix
