// A BMFont bitmap font ready to draw: its parsed metrics and glyphs plus its page textures.
#pragma once

#include "stage/base/Ref.h"
#include "stage/formats/BitmapFontData.h"
#include "stage/scene/Texture.h"

#include <string>
#include <vector>

namespace stage {

class BitmapFont : public Ref {
public:
    /// Reads the .fnt file `file` (asset name or path) and loads every page it names through
    /// the texture cache. Null when the file is missing or malformed or a page cannot be
    /// loaded; `error` then names the file and the cause.
    static RefPtr<BitmapFont> load(const std::string& file, std::string* error = nullptr);

    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] const BitmapFontData& data() const { return data_; }
    /// The texture of page `id`, or null for a page the font does not have.
    [[nodiscard]] Texture* page(int id) const;

private:
    BitmapFont(std::string file, BitmapFontData data, std::vector<RefPtr<Texture>> pages);

    std::string file_;
    BitmapFontData data_;
    std::vector<RefPtr<Texture>> pages_;
};

} // namespace stage
