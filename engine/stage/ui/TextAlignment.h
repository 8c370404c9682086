// Where a label puts its lines inside its box.
#pragma once

#include <cstdint>

namespace stage {

enum class TextHAlignment : std::uint8_t { Left, Center, Right };
enum class TextVAlignment : std::uint8_t { Top, Center, Bottom };

/// The x of a line of `lineWidth` in a box of `boxWidth`.
constexpr float alignedX(TextHAlignment a, float boxWidth, float lineWidth)
{
    switch (a) {
    case TextHAlignment::Center: return (boxWidth - lineWidth) / 2;
    case TextHAlignment::Right: return boxWidth - lineWidth;
    case TextHAlignment::Left: break;
    }
    return 0;
}

/// The distance from the box's top to the text's top, for text `textHeight` high.
constexpr float alignedTop(TextVAlignment a, float boxHeight, float textHeight)
{
    switch (a) {
    case TextVAlignment::Center: return (boxHeight - textHeight) / 2;
    case TextVAlignment::Bottom: return boxHeight - textHeight;
    case TextVAlignment::Top: break;
    }
    return 0;
}

} // namespace stage
