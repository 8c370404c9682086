// Shared helpers of the desktop program's tests: a scratch folder per test, files, pixels.
#pragma once

#include "stage/base/Color.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace desktop::test {

/// A fresh folder named after the running test, removed when the test ends. The name is
/// made unique, so two builds running the same test at once keep out of each other's way.
class ScratchDir {
public:
    ScratchDir()
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string pattern = (std::filesystem::temp_directory_path() /
                               (std::string("delvix-desktop-") + info->test_suite_name() + "-" + info->name() +
                                "-XXXXXX"))
                                  .string();
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot make a scratch folder from " << pattern;
        path_ = pattern;
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    [[nodiscard]] std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    [[nodiscard]] std::string str() const { return path_.string(); }

    /// Writes `text` to `name` in the folder and returns its path.
    std::string write(const std::string& name, const std::string& text) const
    {
        const auto p = *this / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    std::filesystem::path path_;
};

inline std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The pixel at (x, y) of a PNG file, y from the top; nothing when it cannot be read.
inline std::optional<stage::Color4B> pngPixel(const std::string& path, int x, int y)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return std::nullopt;
    std::optional<stage::Color4B> out;
    if (x >= 0 && y >= 0 && x < rgba->w && y < rgba->h) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        const Uint8* p = row + x * 4;
        out = stage::Color4B{p[0], p[1], p[2], p[3]};
    }
    SDL_FreeSurface(rgba);
    return out;
}

/// The size of a PNG file, or (0, 0).
inline std::pair<int, int> pngSize(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return {0, 0};
    const std::pair<int, int> size{loaded->w, loaded->h};
    SDL_FreeSurface(loaded);
    return size;
}

inline bool sameColour(std::optional<stage::Color4B> c, stage::Color3B want)
{
    return c && c->r == want.r && c->g == want.g && c->b == want.b;
}

} // namespace desktop::test
