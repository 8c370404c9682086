/*
 * Loads a bitmap font in one go: the text file is read, parsed, and its page pictures fetched from
 * the texture cache. A BitmapFont is built only after all of that has succeeded, so a half-loaded
 * font never reaches a caller.
 */
#include "stage/ui/BitmapFont.h"

#include "stage/files/FileUtils.h"
#include "stage/formats/BmFontParser.h"
#include "stage/scene/TextureCache.h"

namespace stage {

BitmapFont::BitmapFont(std::string file, BitmapFontData data, std::vector<RefPtr<Texture>> pages)
    : file_(std::move(file)), data_(std::move(data)), pages_(std::move(pages))
{
}

RefPtr<BitmapFont> BitmapFont::load(const std::string& file, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return RefPtr<BitmapFont>();
    };
    const std::optional<std::string> text = FileUtils::instance().readText(file);
    if (!text) return fail("cannot open bitmap font " + file + ": file not found");
    ParseResult<BitmapFontData> parsed = parseBmFont(*text, file);
    if (!parsed) return fail("cannot read bitmap font " + parsed.error());
    std::vector<RefPtr<Texture>> pages;
    // Pages keep the order of pagePaths, since page() uses an id as an index into this vector.
    // Skipping a failed page would shift the ones after it.
    for (const std::string& pagePath : parsed->pagePaths) {
        std::string why;
        RefPtr<Texture> page = TextureCache::instance().addImage(pagePath, &why);
        if (!page) return fail("bitmap font " + file + ": " + why);
        pages.push_back(std::move(page));
    }
    return RefPtr<BitmapFont>(new BitmapFont(file, std::move(parsed).value(), std::move(pages)));
}

Texture* BitmapFont::page(int id) const
{
    return id >= 0 && static_cast<std::size_t>(id) < pages_.size() ? pages_[static_cast<std::size_t>(id)].get()
                                                                     : nullptr;
}

} // namespace stage
