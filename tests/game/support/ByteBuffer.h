// Test helpers: little-endian bytes written at fixed offsets, and a scratch folder per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace testbytes {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first whatever the machine's own byte order: 258 becomes 02 01 00 00. The
// buffer must already be large enough, since at() throws past its end and never grows it.
inline void putI32(Bytes& b, std::size_t offset, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        b.at(offset + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(u >> (8 * i));
}

inline void putU32(Bytes& b, std::size_t offset, std::uint32_t v)
{
    // The cast keeps the bit pattern, so values above the signed maximum are written unchanged.
    putI32(b, offset, static_cast<std::int32_t>(v));
}

inline void putF32(Bytes& b, std::size_t offset, float v)
{
    std::uint32_t u = 0;
    // Copies the bits of the float instead of converting its value: 1.0f is stored as 00 00 80 3F.
    std::memcpy(&u, &v, sizeof u);
    putU32(b, offset, u);
}

// Writes neither a length nor a closing zero; the bytes after the text keep their old values.
inline void putText(Bytes& b, std::size_t offset, const std::string& s)
{
    for (std::size_t i = 0; i < s.size(); ++i)
        b.at(offset + i) = static_cast<std::uint8_t>(s[i]);
}

inline std::int32_t getI32(const Bytes& b, std::size_t offset)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= std::uint32_t{b.at(offset + static_cast<std::size_t>(i))} << (8 * i);
    return static_cast<std::int32_t>(u);
}

inline Bytes readAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    // A file that can't be opened gives an empty vector, just like an empty file.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeAll(const std::filesystem::path& p, const Bytes& b)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

/// A fresh, empty folder named after the running test, removed afterwards.
class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time apart, and the suite and
        // test names separate the tests within one.
        dir_ = std::filesystem::temp_directory_path() /
               ("delvix_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same name may have left behind.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    /// The folder as the game sees a writable folder: ending with '/'.
    std::string dirPath() const { return dir_.string() + "/"; }

    std::filesystem::path dir_;
};

} // namespace testbytes
