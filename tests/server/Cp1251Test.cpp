#include "core/Cp1251.h"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

struct Pair {
    std::string cp1251;
    std::string utf8;
};

TEST(Cp1251, ConvertsBothWays)
{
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
        EXPECT_EQ(Cp1251ToUtf8(c.cp1251), c.utf8) << c.utf8;
        const Cp1251Text back = Utf8ToCp1251(c.utf8);
        EXPECT_EQ(back.bytes, c.cp1251) << c.utf8;
        EXPECT_TRUE(back.exact) << c.utf8;
    }
}

TEST(Cp1251, EveryDefinedByteRoundTrips)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const auto utf8 = Cp1251ToUtf8(byte);
        if (b == 0x98) {
            EXPECT_FALSE(utf8);
            continue;
        }
        ASSERT_TRUE(utf8) << b;
        EXPECT_EQ(Utf8ToCp1251(*utf8).bytes, byte) << b;
    }
}

// A name edited into the database by hand must still show, as far as it can.
TEST(Cp1251, MarksWhatItCannotHold)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"中", "?"},            // no Windows-1251 form
        {"\u00E4b", "?b"},      // Latin-1 letter outside the code page
        {"a\U0001F600", "a?"},  // emoji
        {"\xC0\xAF", "?"},      // overlong "/"
        {"\xE2\x82", "?"},      // cut short
        {"\xE2\x82x", "?x"},    // cut short by the next character, which stays
        {"\xED\xA0\x80", "?"},  // surrogate
        {"\xFF", "?"},          // not UTF-8 at all
        {"\x80", "?"},          // lone continuation byte
        {"Іван 中 \xFF", "\xB2\xE2\xE0\xED ? ?"},
    };
    for (const auto& [utf8, cp1251] : cases) {
        const Cp1251Text text = Utf8ToCp1251(utf8);
        EXPECT_EQ(text.bytes, cp1251) << ::testing::PrintToString(utf8);
        EXPECT_FALSE(text.exact) << ::testing::PrintToString(utf8);
    }
}

}  // namespace
}  // namespace tavernix::records
