// Base64 and percent-encoding against known vectors.
#include "app/profile/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace delvix;

TEST(Base64, TheStandardTestVectorsEncode)
{
    // Lengths 0 to 6 cover each kind of ending: one leftover byte gives two padding signs, two
    // leftover bytes give one, and full groups of three give none.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},     {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors)
        EXPECT_EQ(base64_encode(plain.data(), plain.size()), encoded) << plain;
}

TEST(Base64, HighBytesUseTheLastTwoSymbols)
{
    // FF 00 FE splits into the six-bit values 63, 48, 3 and 62, which is "/wD+". Signed bytes
    // would spoil these shifts.
    const std::uint8_t bytes[] = {0xFF, 0x00, 0xFE, 0xFB, 0xFF};
    EXPECT_EQ(base64_encode(bytes, sizeof bytes), "/wD++/8=");
}

TEST(UrlEncode, OnlyLettersDigitsAndAFewMarksPass)
{
    // A space becomes %20 and not a plus sign, text beyond ASCII is encoded byte by byte, and a
    // zero byte does not end the input.
    const std::pair<std::string, std::string> cases[] = {
        {"abcXYZ019", "abcXYZ019"},
        {"!'()*~", "!'()*~"},
        {"a b", "a%20b"},
        {"-", "%2d"},
        {"._/&=?", "%2e%5f%2f%26%3d%3f"},
        {"\xE4\xB8\xAD", "%e4%b8%ad"},
        {std::string("\0\x7f", 2), "%00%7f"},
    };
    for (const auto& [plain, encoded] : cases)
        EXPECT_EQ(urlencode(plain), encoded) << plain;
}

TEST(UrlEncode, CharToHexGivesLowerCaseDigitsHighFirst)
{
    // Gives just the two digits, without a percent sign or a terminator.
    EXPECT_EQ(char2hex(0x00), (std::array<char, 2>{'0', '0'}));
    EXPECT_EQ(char2hex(0xAB), (std::array<char, 2>{'a', 'b'}));
    EXPECT_EQ(char2hex(0x2D), (std::array<char, 2>{'2', 'd'}));
}
