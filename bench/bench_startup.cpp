// The program's start to its first drawn frame: the desktop program run headless for one
// frame, from process start to exit, against a fresh data folder (a first start: settings
// written, a new mine generated).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path programPath()
{
    // The benchmarks are built beside the program.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "delvix";
}

int runOnce(const std::string& program, const std::string& dataDir)
{
    std::vector<std::string> args = {program, "--headless", "--frames", "1", "--seed", "7",
                                      "--assets", DELVIX_ASSET_DIR, "--data-dir", dataDir,
                                      "--log", "/dev/null"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    const std::string program = programPath().string();
    if (!std::filesystem::exists(program)) {
        state.SkipWithError("the delvix program is not built");
        return;
    }
    const auto dataDir = std::filesystem::temp_directory_path() / ("delvix-bench-" + std::to_string(getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);
        state.ResumeTiming();
        if (runOnce(program, dataDir.string()) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace
