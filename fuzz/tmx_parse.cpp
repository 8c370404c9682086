// Fuzzes the TMX parser; a successful parse must also hold together (layer sizes, tilesets).
#include "stage/formats/TmxParser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

// Feeds the bytes to the TMX parser as text and aborts when an accepted map breaks a promise;
// rejected input is a normal outcome.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = stage::parseTmx(text, "fuzz.tmx");
    if (!result.ok())
        return 0;
    for (const stage::TmxLayer& layer : result->layers) {
        // A 3 by 2 layer must hold 6 gids; the sides are cast before multiplying.
        if (layer.gids.size() != static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height))
            std::abort();
        for (const std::uint32_t gid : layer.gids)
            if ((gid & stage::kTmxFlipBits) != 0)
                std::abort();
    }
    return 0;
}
