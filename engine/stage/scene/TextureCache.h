// Pictures loaded once per name and shared by every sprite that shows them.
#pragma once

#include "stage/scene/Texture.h"

#include <string>
#include <unordered_map>

namespace stage {

class TextureCache {
public:
    static TextureCache& instance();

    /// The texture of the picture `name` (an asset name or a path), loaded on first request
    /// with SDL2_image. Null when the file is missing or cannot be decoded; `error` then names
    /// the file and the cause, and the cache is unchanged.
    RefPtr<Texture> addImage(const std::string& name, std::string* error = nullptr);
    /// The cached texture of `name`, or null; never loads.
    [[nodiscard]] RefPtr<Texture> getTextureForKey(const std::string& name) const;
    /// Forgets the textures no sprite holds any more.
    void removeUnusedTextures();
    void removeAllTextures();
    [[nodiscard]] std::size_t size() const { return textures_.size(); }

private:
    TextureCache() = default;

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

} // namespace stage
