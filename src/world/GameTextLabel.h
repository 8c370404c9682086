// The TrueType labels the game scene shows its own texts in (sliding messages, names flying
// into the backpack).
#pragma once

#include "stage/base/Ref.h"
#include "stage/ui/Label.h"

#include <string>

namespace delvix {

/// A label of `text` in the current language's font at `baseSize` times its font scale.
stage::RefPtr<stage::Label> makeGameTextLabel(const std::string& text, float baseSize);

} // namespace delvix
