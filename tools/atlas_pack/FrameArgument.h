// One frame argument of atlas_pack: "[cell:]name=picture.png[@x,y,w,h]".
#pragma once

#include <optional>
#include <string>

namespace tools {

struct FrameArgument {
    int cell = -1;       ///< grid cell index, -1 when not given
    std::string name;    ///< frame name in the property list; may be empty in grid mode
    std::string path;    ///< the PNG to read
    bool cropped = false;
    int cropX = 0, cropY = 0, cropW = 0, cropH = 0;  ///< part of the picture to take, when cropped
};

/// Parses one argument; nullopt when it does not follow the pattern.
std::optional<FrameArgument> parseFrameArgument(const std::string& argument);

} // namespace tools
