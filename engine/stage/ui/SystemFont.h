// The platform's font for text in any language the game shows, found through fontconfig.
#pragma once

#include <optional>
#include <string>

namespace stage {

struct SystemFontFile {
    std::string path;
    long faceIndex = 0;  ///< the face inside a collection (.ttc)
};

/// A sans-serif face that covers Simplified Chinese, looked up once per run; nullopt (with
/// the reason in `error`) when fontconfig finds no such file.
std::optional<SystemFontFile> findSystemFont(std::string* error = nullptr);

} // namespace stage
