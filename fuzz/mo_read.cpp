// Fuzzes the MO catalog reader (a catalog either loads whole or leaves the table as it was) and
// the UTF-8/UTF-16 conversions and shaping that prepare right-to-left translations.
#include "l10n/TextShaping.h"
#include "l10n/moFileReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes as a translation on the right-to-left path's conversions.
    const std::string text(bytes);
    const std::u16string wide = moFileLib::UTF8to16(text.c_str());
    const std::u16string shaped = delvix::changeStringDirection(delvix::convertPersian(wide));
    (void)moFileLib::UTF16to8(shaped.c_str());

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
