/*
 * Turns an atlas file into named frames that share one texture page. Loading goes through reading,
 * parsing, fetching the page, checking bounds and building frames; frames_ is written only after
 * all of these, so a failure on the way leaves the known frames as they were.
 */
#include "stage/scene/SpriteFrameCache.h"

#include "stage/files/FileUtils.h"
#include "stage/formats/AtlasParser.h"
#include "stage/scene/TextureCache.h"

#include <vector>

namespace stage {

SpriteFrameCache& SpriteFrameCache::instance()
{
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const auto text = FileUtils::instance().readText(plistName);
    if (!text) return fail("cannot load atlas " + plistName + ": file not found");
    auto atlas = parseAtlasPlist(*text, plistName);
    if (!atlas) return fail("cannot load atlas " + atlas.error());
    std::string why;
    // The page enters the texture cache here and stays there even when a frame fails the bounds
    // check below.
    RefPtr<Texture> page = TextureCache::instance().addImage(atlas->texturePath, &why);
    if (!page) return fail("cannot load atlas " + plistName + ": " + why);
    // Without a size in the file, the page itself bounds the frames.
    for (const AtlasFrame& f : atlas->frames)
        if (f.x < 0 || f.y < 0 || f.x + f.pageWidth() > page->pixelsWide() || f.y + f.pageHeight() > page->pixelsHigh())
            return fail("cannot load atlas " + plistName + ": frame " + f.name + " lies outside its page");

    std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> made;
    made.reserve(atlas->frames.size());
    for (const AtlasFrame& f : atlas->frames) {
        const Rect rect(static_cast<float>(f.x), static_cast<float>(f.y), static_cast<float>(f.width),
                        static_cast<float>(f.height));
        // A source size of 0 falls back to the trimmed size, separately per axis: a 40 x 20 frame
        // with source 0 x 32 becomes 40 x 32.
        const Size original(static_cast<float>(f.sourceWidth > 0 ? f.sourceWidth : f.width),
                            static_cast<float>(f.sourceHeight > 0 ? f.sourceHeight : f.height));
        made.emplace_back(f.name, SpriteFrame::create(page, rect, f.rotated, {f.offsetX, f.offsetY}, original));
    }
    // A name repeated in the atlas ends with its last frame. Sprites showing a replaced frame hold
    // their own reference and keep the old one.
    for (auto& [name, frame] : made) frames_[name] = std::move(frame);
    return true;
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name)
{
    if (frame) frames_[name] = std::move(frame);
}

RefPtr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    const auto it = frames_.find(name);
    return it == frames_.end() ? RefPtr<SpriteFrame>() : it->second;
}

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

} // namespace stage
