// Fuzz target: any bytes as "settings.cfg", through the whole start-up of the profile record.
#include "app/profile/Highscores.h"
#include "app/profile/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <span>

using namespace delvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ProfileRecord record{};
    overlaySettingsBytes(record, std::span<const std::uint8_t>(data, size));
    applyVersionRules(record);
    markProgramStart(record);

    // Whatever came in, the profile that goes out is a running version-3 profile.
    if (record.version != kSettingsVersion || record.runningFlag != 1)
        std::abort();
    for (int type = 0; type < kHighscoreTables; ++type)
        for (int k = 0; k < kHighscoreEntries; ++k)
            if (highscoreName(record, k, type).size() >= kProfileTextSize + 1)
                std::abort();
    addHighscore(record, localHighscore(record, 0) + 1, "fuzz", 0);

    ProfileRecord again{};
    const auto bytes = settingsBytes(record);
    overlaySettingsBytes(again, bytes);
    if (settingsBytes(again) != bytes)
        std::abort();
    return 0;
}
