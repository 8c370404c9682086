// Writes the property list that describes an atlas page (schema in docs/formats/atlas.md).
#pragma once

#include <string>
#include <vector>

namespace tools {

struct PlistFrame {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// The whole property list: untrimmed, unrotated frames in the given order.
std::string atlasPlist(const std::vector<PlistFrame>& frames, const std::string& textureFileName, int pageWidth,
                       int pageHeight);

} // namespace tools
