/*
 * Checks the conversion between Windows-1251 bytes and UTF-8 in both directions. Fixed pairs must
 * map exactly each way, and every single byte except one must survive a round trip. UTF-8 that is
 * malformed, or has no Windows-1251 form, must be refused with an empty result.
 */
#include "core/cp1251.hpp"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

struct Pair {
    std::string cp1251;
    std::string utf8;
};

TEST(Cp1251, ConvertsBothWays)
{
    // Each pair is checked in both directions, so a mapping that is right only one way still
    // fails. The empty pair shows that empty input gives an empty string, not a refusal.
    const std::vector<Pair> cases = {
        {"Ivan 42 !~", "Ivan 42 !~"},
        {"\xCF\xF0\xE8\xE2\xB3\xF2", "Привіт"},
        {"\xAA\xB2\xAF\xA5\xBA\xB3\xBF\xB4", "ЄІЇҐєіїґ"},
        {"\xC0\xDF\xE0\xFF", "АЯая"},
        {"\xA8\xB8\xA1\xA2", "ЁёЎў"},
        {"\x88\xB9\x96\x97\xAB\xBB\xA0", "€№–—«»\u00A0"},
        {"\x80\x8F\x90\x9F", "ЂЏђџ"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1251_to_utf8(c.cp1251), c.utf8) << c.utf8;
        EXPECT_EQ(utf8_to_cp1251(c.utf8), c.cp1251) << c.utf8;
    }
}

TEST(Cp1251, EveryDefinedByteRoundTrips)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const auto utf8 = cp1251_to_utf8(byte);
        // 0x98 is the one byte the converter has no character for, so it must return nothing.
        if (b == 0x98) {
            EXPECT_FALSE(utf8);
            continue;
        }
        ASSERT_TRUE(utf8) << b;
        EXPECT_EQ(utf8_to_cp1251(*utf8), byte) << b;
    }
}

TEST(Cp1251, RefusesWhatItCannotHold)
{
    const std::vector<std::string> utf8 = {
        "中",            // no Windows-1251 form
        "\u00E4",        // Latin-1 letter outside the code page
        "\U0001F600",    // emoji
        "\xC0\xAF",      // overlong "/"
        "\xE2\x82",      // cut short
        "\xED\xA0\x80",  // surrogate
        "\xFF",          // not UTF-8 at all
        "\x80",          // lone continuation byte
    };
    for (const auto& text : utf8) {
        EXPECT_FALSE(utf8_to_cp1251(text)) << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace tavernix::records
