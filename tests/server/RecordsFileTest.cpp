/*
 * Checks RenderRecordsFile. It writes ">*<", then each place's name and time, each followed by
 * ">*<", and fills the rest of the ten places with free places. The result is always 21
 * separators, whatever the names hold.
 */
#include "core/RecordsFile.h"

#include "GameRecord.h"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

using testing::FreePlaces;

std::size_t Separators(const std::string& text)
{
    std::size_t count = 0;
    // Searching on from at + 3 counts only occurrences that do not overlap.
    for (auto at = text.find(">*<"); at != std::string::npos; at = text.find(">*<", at + 3)) {
        ++count;
    }
    return count;
}

TEST(RecordsFile, RendersExactBytes)
{
    EXPECT_EQ(RenderRecordsFile({}), ">*<" + FreePlaces(10));
    // A time of 123 is written without a decimal point. The third Place field never appears in the
    // text.
    EXPECT_EQ(RenderRecordsFile({{"\xCF\xE5\xF2\xF0\xEE", 95.3f, 1}, {"Ivan", 123, 2}}),
              ">*<\xCF\xE5\xF2\xF0\xEE>*<95.3>*<Ivan>*<123>*<" + FreePlaces(8));

    std::vector<Place> ten;
    std::string expected = ">*<";
    for (int i = 0; i < 10; ++i) {
        ten.push_back({"p" + std::to_string(i), 20.5f + i, i});
        expected += "p" + std::to_string(i) + ">*<" + std::to_string(20 + i) + ".5>*<";
    }
    EXPECT_EQ(RenderRecordsFile(ten), expected);
}

TEST(RecordsFile, AlwaysHas21Separators)
{
    for (std::size_t n = 0; n <= 10; ++n) {
        // The name holds the broken separators ">* <*", which must not add to the count.
        std::vector<Place> places(n, Place{"x >* <* name", 33.3f, 0});
        EXPECT_EQ(Separators(RenderRecordsFile(places)), 21u) << n;
    }
}

// The time of a free place must exceed the largest time accepted elsewhere in these tests, 86400.
TEST(RecordsFile, FreePlaceLosesToAnyPlausibleTime) { EXPECT_GT(kFreePlaceTime, 86400.0f); }

}  // namespace
}  // namespace tavernix::records
