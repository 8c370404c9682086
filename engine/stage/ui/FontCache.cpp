/*
 * Opens fonts on first request and hands the same object to later callers. Both lookups try their
 * map first and store only successful loads, so a failed font is tried again next time. The maps
 * hold a reference of their own until removeUnused() drops it.
 */
#include "stage/ui/FontCache.h"

#include "stage/files/FileUtils.h"
#include "stage/ui/SystemFont.h"

namespace stage {

FontCache& FontCache::instance()
{
    static FontCache cache;
    return cache;
}

RefPtr<TtfFont> FontCache::ttf(const std::string& file, int size, std::string* error)
{
    // The name is used as given, so an asset name and the full path of the same file make two
    // entries.
    const auto key = std::make_pair(file, size);
    if (const auto it = ttf_.find(key); it != ttf_.end()) return it->second;
    RefPtr<TtfFont> font;
    if (file.empty()) {
        const std::optional<SystemFontFile> system = findSystemFont(error);
        if (!system) return {};
        font = TtfFont::open(system->path, size, system->faceIndex, error);
    } else {
        const std::string path = FileUtils::instance().fullPath(file);
        if (path.empty()) {
            if (error) *error = "cannot open font " + file + ": file not found";
            return {};
        }
        font = TtfFont::open(path, size, 0, error);
    }
    if (font) ttf_.emplace(key, font);
    return font;
}

RefPtr<BitmapFont> FontCache::bitmap(const std::string& file, std::string* error)
{
    if (const auto it = bitmap_.find(file); it != bitmap_.end()) return it->second;
    RefPtr<BitmapFont> font = BitmapFont::load(file, error);
    if (font) bitmap_.emplace(file, font);
    return font;
}

void FontCache::removeUnused()
{
    // A count of 1 is the map's own reference, so nobody else holds the font.
    std::erase_if(ttf_, [](const auto& entry) { return entry.second->refCount() == 1; });
    std::erase_if(bitmap_, [](const auto& entry) { return entry.second->refCount() == 1; });
}

} // namespace stage
