// Costs of the profile and save-slot files: a slot of a 100 x 300 mine saved and loaded, the
// settings file saved; each with and without the disk.
#include "app/profile/SettingsFile.h"
#include "world/save/SlotFile.h"

#include "stage/files/FileUtils.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace delvix;
namespace fs = std::filesystem;

namespace {

// A scratch folder that lives as long as the benchmark using it.
class ScratchFolder {
public:
    // The process id in the name keeps two runs at the same time apart. Benchmarks within one run
    // get the same name, which works because the folder of one is removed before the next is made.
    ScratchFolder()
        : path_(fs::temp_directory_path() / ("delvix_bench_profile_" + std::to_string(::getpid())))
    {
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    // A copy would delete the folder in its destructor while the first object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

SlotTiles busyMine()
{
    SlotTiles mine(100, 300);
    // The bound is the size of game, so fog must hold at least as many cells.
    for (std::size_t i = 0; i < mine.game.size(); ++i) {
        // Since 7 and 128 share no factor, all values from 0 to 127 turn up before the pattern
        // repeats, and each fits a signed byte: cell 18 gets 126, cell 19 gets 133 % 128 = 5.
        mine.game[i] = static_cast<std::int8_t>((i * 7) % 128);
        mine.fog[i] = static_cast<std::int8_t>(i % 2);
    }
    return mine;
}

void BM_SlotSerialize(benchmark::State& state)
{
    // Slot and mine are built before the loop, so the time covers serializing alone.
    const SaveSlot slot = newGameSlot(1000);
    const SlotTiles mine = busyMine();
    for (auto _ : state)
        benchmark::DoNotOptimize(serializeSlot(slot, mine));
}
BENCHMARK(BM_SlotSerialize)->Unit(benchmark::kMicrosecond);

void BM_SlotParse(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = serializeSlot(newGameSlot(1000), busyMine());
    SaveSlot slot;
    // Same size as the mine behind the bytes. Slot and tiles are reused, so passes after the first
    // parse into objects that are already filled.
    SlotTiles running(100, 300);
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseSlot(bytes, slot, running));
        // Makes the compiler treat the parsed fields as read, so it cannot drop the writes to slot
        // and running.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SlotParse)->Unit(benchmark::kMicrosecond);

void BM_SlotSaveToDisk(benchmark::State& state)
{
    const ScratchFolder folder;
    const std::string path = folder.file("slot0.txt");
    const SaveSlot slot = newGameSlot(1000);
    const SlotTiles mine = busyMine();
    for (auto _ : state)
        if (!writeSlotFile(path, slot, mine))
            state.SkipWithError("slot write failed");
}
BENCHMARK(BM_SlotSaveToDisk)->Unit(benchmark::kMicrosecond);

void BM_SlotLoadFromDisk(benchmark::State& state)
{
    const ScratchFolder folder;
    const std::string path = folder.file("slot0.txt");
    // One slot is written ahead of the loop, untimed; each pass then reads that same file, which
    // the system may well serve from its cache instead of the disk.
    if (!writeSlotFile(path, newGameSlot(1000), busyMine())) {
        state.SkipWithError("slot write failed");
        return;
    }
    SaveSlot slot;
    SlotTiles running(100, 300);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readSlotFile(path, slot, running));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SlotLoadFromDisk)->Unit(benchmark::kMicrosecond);

void BM_SettingsSerialize(benchmark::State& state)
{
    const ProfileRecord record = defaultProfileRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(settingsBytes(record));
}
BENCHMARK(BM_SettingsSerialize)->Unit(benchmark::kMicrosecond);

void BM_SettingsSaveToDisk(benchmark::State& state)
{
    const ScratchFolder folder;
    const std::string path = folder.file(kSettingsFileName);
    ProfileRecord record = defaultProfileRecord();
    for (auto _ : state) {
        // Changes the record so that successive saves are not given identical data.
        ++record.timesRun;
        if (!saveSettingsFile(path, record))
            state.SkipWithError("settings write failed");
    }
}
BENCHMARK(BM_SettingsSaveToDisk)->Unit(benchmark::kMicrosecond);

void BM_SettingsLoadFromDisk(benchmark::State& state)
{
    const ScratchFolder folder;
    const std::string path = folder.file(kSettingsFileName);
    if (!saveSettingsFile(path, defaultProfileRecord())) {
        state.SkipWithError("settings write failed");
        return;
    }
    ProfileRecord record{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadSettingsFile(path, record));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SettingsLoadFromDisk)->Unit(benchmark::kMicrosecond);

} // namespace
