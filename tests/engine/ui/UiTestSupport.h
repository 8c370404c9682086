// Shared pieces of the widget tests: a small software-rendered frame, ink search in it,
// solid-colour pictures, and the paths of fixtures and fonts.
#pragma once

#include "stage/base/Log.h"
#include "stage/render/RenderContext.h"
#include "stage/render/SoftwareRenderer.h"
#include "stage/scene/Node.h"
#include "stage/scene/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace stage::uitest {

inline std::string dataPath(const std::string& name)
{
    const char* dir = std::getenv("DELVIX_TEST_DATA");
    return std::string(dir ? dir : "tests/data") + "/ui/" + name;
}

/// A Latin TrueType file that the install step always brings.
inline const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline RefPtr<Texture> solidTexture(int w, int h, Color4B c, const std::string& name = "solid")
{
    std::vector<std::uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
    auto t = Texture::createFromPixels(w, h, px.data(), name);
    t->setFilter(TextureFilter::Nearest);
    return t;
}

/// Integer bounds of the pixels that match, in points (x right, y up), inclusive.
struct InkBox {
    int minX, minY, maxX, maxY;
};

/// A frame where one point is one pixel, drawn on black.
class Frame {
public:
    Frame(int w, int h) : w_(w), h_(h), renderer_(w, h), ctx_(&renderer_, {static_cast<float>(w), static_cast<float>(h)}) {}

    [[nodiscard]] bool valid() const { return renderer_.isValid(); }
    void draw(Node& root)
    {
        renderer_.beginFrame({0, 0, 0, 255});
        root.visit(ctx_, AffineTransform::identity(), 255);
        ctx_.flush();
        renderer_.endFrame();
    }
    /// The pixel under the point (x, y), y up.
    Color4B at(int x, int y) { return renderer_.pixelAt(x, h_ - 1 - y); }
    /// The box of pixels for which `match` holds, or nullopt when none does.
    std::optional<InkBox> find(const std::function<bool(Color4B)>& match)
    {
        std::optional<InkBox> box;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                if (!match(at(x, y))) continue;
                if (!box) box = InkBox{x, y, x, y};
                box->minX = std::min(box->minX, x);
                box->maxX = std::max(box->maxX, x);
                box->minY = std::min(box->minY, y);
                box->maxY = std::max(box->maxY, y);
            }
        return box;
    }
    /// Any pixel brighter than the background.
    std::optional<InkBox> ink() { return find([](Color4B c) { return c.r + c.g + c.b > 120; }); }

private:
    int w_, h_;
    SoftwareRenderer renderer_;
    RenderContext ctx_;
};

inline bool isRed(Color4B c) { return c.r > 200 && c.g < 60 && c.b < 60; }
inline bool isGreen(Color4B c) { return c.g > 200 && c.r < 60 && c.b < 60; }
inline bool isBlue(Color4B c) { return c.b > 200 && c.r < 60 && c.g < 60; }

/// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() { setLogSink([this](const std::string& line) { lines_.push_back(line); }); }
    ~LogCapture() { setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] bool contains(const std::string& piece) const
    {
        for (const auto& l : lines_)
            if (l.find(piece) != std::string::npos) return true;
        return false;
    }
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

} // namespace stage::uitest
