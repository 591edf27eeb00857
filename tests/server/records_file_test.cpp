/*
 * Checks render_records_file, which turns up to ten places into the text the game reads. The text
 * is a leading >*< and then name>*<time>*< for each place. Slots left empty up to ten get the
 * free-place name with time 999999.
 */
#include "core/records_file.hpp"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

// "вільне місце" in Windows-1251.
const std::string kFree = "\xE2\xB3\xEB\xFC\xED\xE5 \xEC\xB3\xF1\xF6\xE5";

std::string free_places(int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += kFree + ">*<999999>*<";
    }
    return out;
}

std::size_t separators(const std::string& text)
{
    std::size_t count = 0;
    for (auto at = text.find(">*<"); at != std::string::npos; at = text.find(">*<", at + 3)) {
        ++count;
    }
    return count;
}

TEST(RecordsFile, RendersExactBytes)
{
    EXPECT_EQ(render_records_file({}), ">*<" + free_places(10));
    EXPECT_EQ(render_records_file({{"\xCF\xE5\xF2\xF0\xEE", 95.3f, 1}, {"Ivan", 123, 2}}),
              ">*<\xCF\xE5\xF2\xF0\xEE>*<95.3>*<Ivan>*<123>*<" + free_places(8));

    std::vector<Place> ten;
    std::string expected = ">*<";
    for (int i = 0; i < 10; ++i) {
        ten.push_back({"p" + std::to_string(i), 20.5f + i, i});
        expected += "p" + std::to_string(i) + ">*<" + std::to_string(20 + i) + ".5>*<";
    }
    EXPECT_EQ(render_records_file(ten), expected);
}

TEST(RecordsFile, AlwaysHas21Separators)
{
    for (std::size_t n = 0; n <= 10; ++n) {
        // Names holding >* and <* but not the full separator must not change the count, which is 1
        // + 10 × 2 = 21 for any number of places.
        std::vector<Place> places(n, Place{"x >* <* name", 33.3f, 0});
        EXPECT_EQ(separators(render_records_file(places)), 21u) << n;
    }
}

// A free place uses a time above the 86400-second default maximum, so any accepted record ranks
// ahead of it.
TEST(RecordsFile, FreePlaceLosesToAnyPlausibleTime) { EXPECT_GT(kFreePlaceTime, 86400.0f); }

}  // namespace
}  // namespace tavernix::records
