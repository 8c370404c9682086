// Name look-up over a parsed atlas.
#include "stage/formats/AtlasData.h"

namespace stage {

const AtlasFrame* AtlasData::frame(const std::string& frameName) const
{
    const auto it = index_.find(frameName);
    // Points into frames, so growing or reordering that vector can leave the result dangling.
    return it == index_.end() ? nullptr : &frames[it->second];
}

void AtlasData::reindex()
{
    index_.clear();
    index_.reserve(frames.size());
    // emplace ignores a name already present, so the lowest position wins among duplicates.
    for (std::size_t i = 0; i < frames.size(); ++i)
        index_.emplace(frames[i].name, i);
}

} // namespace stage
