#include "core/HotTen.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace tavernix::records {
namespace {

std::vector<std::string> NamesOf(const HotTen& table)
{
    std::vector<std::string> names;
    for (const auto& p : table.Places()) {
        names.push_back(p.name);
    }
    return names;
}

TEST(HotTen, KeepsEachNamesBestTime)
{
    HotTen t;
    EXPECT_TRUE(t.Offer({"A", 100, 1}));
    EXPECT_TRUE(t.Offer({"B", 90, 2}));
    EXPECT_TRUE(t.Offer({"A", 80, 3}));   // better: replaces A's place
    EXPECT_FALSE(t.Offer({"A", 85, 4}));  // worse: ignored
    EXPECT_FALSE(t.Offer({"A", 80, 5}));  // equal: the first arrival keeps the place
    EXPECT_TRUE(t.Offer({"a", 95, 6}));   // names are case-sensitive
    const std::vector<Place> expected = {{"A", 80, 3}, {"B", 90, 2}, {"a", 95, 6}};
    EXPECT_EQ(t.Places(), expected);
}

TEST(HotTen, EleventhBetterTimePushesTenthOut)
{
    HotTen t;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(t.Offer({std::string(1, static_cast<char>('A' + i)), 100.0f + i, i}));
    }
    EXPECT_FALSE(t.Offer({"late", 109, 20}));  // ties the tenth: the earlier keeps it
    EXPECT_FALSE(t.Offer({"slow", 200, 21}));
    EXPECT_TRUE(t.Offer({"K", 104.5f, 22}));
    EXPECT_EQ(NamesOf(t),
              (std::vector<std::string>{"A", "B", "C", "D", "E", "K", "F", "G", "H", "I"}));
    // A name already listed improving keeps the table at ten without losing anyone else.
    EXPECT_TRUE(t.Offer({"I", 1, 23}));
    EXPECT_EQ(t.Places().size(), 10u);
    EXPECT_EQ(t.Places().front().name, "I");
    EXPECT_EQ(t.Places().back().name, "H");
}

TEST(HotTen, EqualTimesRankByArrival)
{
    const HotTen t({{"late", 50, 9}, {"early", 50, 2}, {"fast", 40, 5}});
    EXPECT_EQ(NamesOf(t), (std::vector<std::string>{"fast", "early", "late"}));
}

// The table built one submission at a time must equal one derived from all of them at once.
TEST(HotTen, IncrementalMatchesDerivationFromAllSubmissions)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> name(0, 24);
    std::uniform_int_distribution<int> time(20, 60);  // few values: many ties
    for (int round = 0; round < 50; ++round) {
        HotTen incremental;
        std::map<std::string, Place> best;
        for (std::int64_t seq = 1; seq <= 200; ++seq) {
            const Place p{"n" + std::to_string(name(rng)), static_cast<float>(time(rng)), seq};
            incremental.Offer(p);
            auto [it, fresh] = best.try_emplace(p.name, p);
            if (!fresh && p.time < it->second.time) {
                it->second = p;
            }
        }
        std::vector<Place> all;
        for (const auto& [n, p] : best) {
            all.push_back(p);
        }
        std::sort(all.begin(), all.end(), [](const Place& a, const Place& b) {
            return std::pair(a.time, a.seq) < std::pair(b.time, b.seq);
        });
        all.resize(std::min<std::size_t>(all.size(), 10));
        ASSERT_EQ(incremental.Places(), all) << "round " << round;
    }
}

}  // namespace
}  // namespace tavernix::records
