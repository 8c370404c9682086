// RIFF/WAVE layout: "RIFF" size "WAVE", a 16-byte "fmt " chunk (PCM, mono, 16 bit), then "data".
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tools {

namespace {

// The header and samples go through these two helpers, which write the lowest byte first, as RIFF
// requires, whatever the host's byte order.
void put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void put16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

} // namespace

std::string wavBytes(const SoundBuffer& sound)
{
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate());
    const auto dataBytes = static_cast<std::uint32_t>(sound.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the data
    // header make 36.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (float s : sound.samples()) {
        // Clamping first keeps the result within 16 bits. A sample of -0.5 rounds to -16384,
        // stored as 0xC000.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

} // namespace tools
