// Helpers shared by the format parser tests: fixtures on disk and payload encoders.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace formats_test {

// The environment variable wins if it is set and not empty; an empty one counts as unset.
inline std::string testDataRoot()
{
    if (const char* env = std::getenv("DELVIX_TEST_DATA"); env && *env)
        return env;
    // Without the variable, tests/data beside this header's own folder in the source tree.
    const std::string here = __FILE__;
    // Keeps what stands before the last "/engine/formats/" in this header's compile-time path, so
    // .../tests/engine/formats/ leads to .../tests/data.
    return here.substr(0, here.rfind("/engine/formats/")) + "/data";
}

// Binary mode keeps carriage returns. A file that cannot be opened gives an empty string, so the
// test fails later, at the parser's result.
inline std::string readFixture(const std::string& name)
{
    const std::string path = testDataRoot() + "/formats/" + name;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Packs three bytes into 24 bits and writes them as four characters. Bytes missing at the end
// count as 0 and show as padding: the single byte 1 becomes AQ==.
inline std::string base64(const std::vector<std::uint8_t>& bytes)
{
    static const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t b0 = bytes[i];
        const std::uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const std::uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const std::uint32_t n = b0 << 16 | b1 << 8 | b2;
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += i + 1 < bytes.size() ? alphabet[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

// Writes the low byte first on any host: 258 becomes 2, 1, 0, 0.
inline std::vector<std::uint8_t> littleEndian(const std::vector<std::uint32_t>& gids)
{
    std::vector<std::uint8_t> out;
    for (const std::uint32_t g : gids)
        for (int s = 0; s < 32; s += 8)
            out.push_back(static_cast<std::uint8_t>(g >> s));
    return out;
}

} // namespace formats_test
