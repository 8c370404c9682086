// How a quad's colour meets what is already drawn.
#pragma once

#include <cstdint>

namespace stage {

enum class BlendMode : std::uint8_t {
    Opaque,    ///< replaces the pixels (pictures without transparent pixels, at full opacity)
    Alpha,     ///< source over destination by the source alpha
    Additive,  ///< adds the source, weighted by its alpha (glows, sparkles)
};

} // namespace stage
