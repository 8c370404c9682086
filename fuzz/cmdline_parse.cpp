// Fuzzes the desktop command line: the input is split at NUL bytes into arguments.
#include "desktop/CommandLine.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    std::size_t pos = 0;
    while (pos <= all.size() && !all.empty()) {
        const auto nul = all.find('\0', pos);
        const auto end = nul == std::string_view::npos ? all.size() : nul;
        args.push_back(all.substr(pos, end - pos));
        pos = end + 1;
    }
    const desktop::Environment env{"/xdg", "/home/fuzz"};
    const auto r = desktop::CommandLine::parse(std::span<const std::string_view>(args), env);
    // Exactly one of options or error, and the options always make a usable surface.
    if (r.ok() == !r.error.empty())
        std::abort();
    if (r.ok() && (r.options->width < 1 || r.options->height < 1 || r.options->dataDir.empty() ||
                   r.options->dataDir.back() != '/'))
        std::abort();
    return 0;
}
