// Fuzzes the MO catalog reader: a catalog either loads whole or leaves the table as it was.
#include "l10n/moFileReader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    moFileLib::moFileReader reader;
    const int code = reader.ReadString(bytes, "en");
    if (code != moFileLib::kMoOk) {
        if (code != moFileLib::kMoInvalid || reader.GetNumStrings() != 0)
            std::abort();
        return 0;
    }
    // Reading the same catalog again replaces entries and adds none.
    const unsigned int count = reader.GetNumStrings();
    if (reader.ReadString(bytes, "en") != moFileLib::kMoOk || reader.GetNumStrings() != count)
        std::abort();
    (void)reader.Lookup(bytes.substr(0, size / 2));
    return 0;
}
