// Measures parsing a mine-sized TMX map: 100x150 cells, four CSV layers, built in memory.
#include "stage/formats/TmxParser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The text is the same on every call because the generator starts from a constant, so runs parse
// identical input. The sizes written in the XML must match kWidth and kHeight.
std::string mineSizedMap()
{
    constexpr int kWidth = 100;
    constexpr int kHeight = 150;
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="100" height="150" tilewidth="126" tileheight="126" infinite="0">
 <tileset firstgid="1" name="tiles" tilewidth="126" tileheight="126" tilecount="64" columns="8">
  <image source="dx_tile.png" width="1008" height="1008"/>
 </tileset>
)";
    const char* const names[] = {"background", "game", "front", "fog"};
    unsigned seed = 12345;
    for (const char* name : names) {
        xml += std::string(" <layer name=\"") + name + "\" width=\"100\" height=\"150\">\n  <data encoding=\"csv\">\n";
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1103515245u + 12345u;
                // Uses the higher bits, as the low bits of such a generator repeat quickly. The
                // result is 0..63: 0 is an empty cell, the rest fall within the tileset's gids
                // 1..64.
                xml += std::to_string((seed >> 16) % 64);
                // Every cell but the last gets a comma: x = 99, y = 0 still does, x = 99, y = 149
                // does not.
                if (x + 1 < kWidth || y + 1 < kHeight)
                    xml += ',';
            }
            xml += '\n';
        }
        xml += "</data>\n </layer>\n";
    }
    xml += "</map>\n";
    return xml;
}

void BM_ParseMineSizedTmx(benchmark::State& state)
{
    // Built before the loop, so only parsing is timed.
    const std::string xml = mineSizedMap();
    for (auto _ : state) {
        auto result = stage::parseTmx(xml, "dx_A_TEST.tmx");
        if (!result.ok()) {
            state.SkipWithError(result.error().c_str());
            break;
        }
        // Keeps the compiler from discarding a parse whose result is otherwise unused.
        benchmark::DoNotOptimize(result.value().layers.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(xml.size()));
}
BENCHMARK(BM_ParseMineSizedTmx)->Unit(benchmark::kMicrosecond);

} // namespace
