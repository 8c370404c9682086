// Named sprite frames from property-list atlases, shared by every sprite that shows them.
#pragma once

#include "stage/scene/SpriteFrame.h"

#include <string>
#include <unordered_map>

namespace stage {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    /// Loads every frame of the atlas `plistName` and its texture page. On failure (missing or
    /// malformed atlas, missing page) returns false, `error` names the file and the cause, and
    /// the cache is unchanged. Frames of a name already known are replaced.
    [[nodiscard]] bool addSpriteFramesWithFile(const std::string& plistName, std::string* error = nullptr);
    /// Adds (or replaces) one frame under `name`.
    void addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name);
    /// The frame called `name`, or null.
    [[nodiscard]] RefPtr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();
    [[nodiscard]] std::size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

} // namespace stage
