/*
 * Decodes a picture file once per name and hands the same texture to later callers. Failed loads
 * store nothing, so a later call with that name tries again.
 */
#include "stage/scene/TextureCache.h"

#include "stage/files/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace stage {

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

RefPtr<Texture> TextureCache::addImage(const std::string& name, std::string* error)
{
    if (const auto it = textures_.find(name); it != textures_.end()) return it->second;
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot load picture " + name + ": " + why;
        return RefPtr<Texture>();
    };
    const auto bytes = FileUtils::instance().readFile(name);
    if (!bytes) return fail("file not found");
    // The reader uses bytes without copying them, so bytes must live until decoding ends. The 1
    // passed to IMG_Load_RW makes it close rw, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(IMG_Load_RW(rw, 1), SDL_FreeSurface);
    if (!surface) return fail(IMG_GetError());
    std::string why;
    RefPtr<Texture> texture = Texture::createFromSurface(surface.get(), name, &why);
    if (!texture) return fail(why);
    textures_.emplace(name, texture);
    return texture;
}

RefPtr<Texture> TextureCache::getTextureForKey(const std::string& name) const
{
    const auto it = textures_.find(name);
    return it == textures_.end() ? RefPtr<Texture>() : it->second;
}

void TextureCache::removeUnusedTextures()
{
    // A count of 1 is the map's own reference; textures also held by a sprite, frame or caller
    // stay.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->refCount() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

} // namespace stage
