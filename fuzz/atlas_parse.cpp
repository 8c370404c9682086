// Fuzzes the atlas property-list parser; every parsed frame must be found by its name.
#include "stage/formats/AtlasParser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = stage::parseAtlasPlist(text, "fuzz.plist");
    if (!result.ok())
        return 0;
    for (const stage::AtlasFrame& frame : result->frames)
        if (result->frame(frame.name) != &frame)
            std::abort();
    return 0;
}
