// Look-ups over parsed TMX data.
#include "stage/formats/TmxMapData.h"

namespace stage {

const TmxProperty* TmxLayer::property(const std::string& propertyName) const
{
    for (const auto& p : properties)
        if (p.name == propertyName)
            return &p;
    return nullptr;
}

const TmxLayer* TmxMapData::layer(const std::string& layerName) const
{
    for (const auto& l : layers)
        if (l.name == layerName)
            return &l;
    return nullptr;
}

TmxLayer* TmxMapData::layer(const std::string& layerName)
{
    return const_cast<TmxLayer*>(static_cast<const TmxMapData&>(*this).layer(layerName));
}

const TmxTileset* TmxMapData::tilesetForGid(std::uint32_t gid) const
{
    // Tilesets are kept in ascending firstGid order, so the last one starting at or below wins.
    const TmxTileset* found = nullptr;
    for (const auto& t : tilesets) {
        if (t.firstGid > gid)
            break;
        found = &t;
    }
    return found && found->holds(gid) ? found : nullptr;
}

} // namespace stage
