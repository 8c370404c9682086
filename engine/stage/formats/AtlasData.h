// Plain data of a sprite-frame atlas: one texture page and the named frames cut from it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace stage {

/// One frame of the page. Pixel coordinates, origin at the page's top-left.
struct AtlasFrame {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;   ///< the trimmed picture's width, as drawn (before any rotation in the page)
    int height = 0;  ///< the trimmed picture's height, as drawn
    float offsetX = 0;  ///< centre of the trimmed picture from the centre of the untrimmed one, y up
    float offsetY = 0;
    bool rotated = false;  ///< stored turned 90 degrees clockwise: it covers height x width in the page
    int sourceWidth = 0;   ///< the untrimmed picture's size
    int sourceHeight = 0;

    /// Width and height of the area the frame covers in the page.
    int pageWidth() const { return rotated ? height : width; }
    int pageHeight() const { return rotated ? width : height; }
};

/// An atlas: frames in file order, findable by name.
struct AtlasData {
    int format = 0;
    std::string textureFileName;  ///< as written, relative to the property list's folder
    std::string texturePath;      ///< textureFileName joined to the property list's folder
    int pageWidth = 0;            ///< 0 when the file gives no size
    int pageHeight = 0;
    std::vector<AtlasFrame> frames;

    /// The frame called `name`, or nullptr.
    const AtlasFrame* frame(const std::string& frameName) const;

    /// Rebuilds the name index; the parser calls it, and so must anyone who edits `frames`.
    void reindex();

private:
    std::unordered_map<std::string, std::size_t> index_;
};

} // namespace stage
