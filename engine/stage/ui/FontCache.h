// Fonts opened once and shared: TrueType faces per (file, size), bitmap fonts per file.
#pragma once

#include "stage/ui/BitmapFont.h"
#include "stage/ui/TtfFont.h"

#include <map>
#include <string>
#include <utility>

namespace stage {

class FontCache {
public:
    static FontCache& instance();

    /// The face of `file` (asset name or absolute path; "" for the system font) at `size`
    /// points. Null when it cannot be opened; `error` then names the file and the cause, and
    /// nothing is cached.
    RefPtr<TtfFont> ttf(const std::string& file, int size, std::string* error = nullptr);
    /// The bitmap font of the .fnt `file`; null (with `error`) when it or its page cannot be read.
    RefPtr<BitmapFont> bitmap(const std::string& file, std::string* error = nullptr);

    /// Forgets every font no label holds any more.
    void removeUnused();
    [[nodiscard]] std::size_t size() const { return ttf_.size() + bitmap_.size(); }

private:
    FontCache() = default;

    std::map<std::pair<std::string, int>, RefPtr<TtfFont>> ttf_;
    std::map<std::string, RefPtr<BitmapFont>> bitmap_;
};

} // namespace stage
