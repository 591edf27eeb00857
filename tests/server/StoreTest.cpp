#include "core/Store.h"

#include "StoredRows.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <random>

namespace tavernix::records {
namespace {

using testing::StoredRows;
using testing::TempDir;

TEST(Store, KeepsEverySubmissionAcrossReopening)
{
    TempDir tmp;
    {
        Store store(tmp.Path());
        EXPECT_EQ(store.Add({{{1, "\xCF\xE5\xF2\xF0\xEE", 95.3f}, "127.0.0.1"}}),
                  std::vector<std::int64_t>{1});
        EXPECT_EQ(store.Add({{{3, "x'); DROP TABLE submissions;--", 50}, "::1"},
                             {{2, "Ann", 40}, "10.0.0.1"}}),
                  (std::vector<std::int64_t>{2, 3}));
    }
    Store reopened(tmp.Path());
    EXPECT_EQ(reopened.Add({{{1, "late", 60}, "c"}}), std::vector<std::int64_t>{4});
    const auto rows = StoredRows(tmp.Path());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].level, 1);
    EXPECT_EQ(rows[0].name, "Петро");  // UTF-8 for whoever inspects the database
    EXPECT_EQ(rows[0].time, 95.3f);
    EXPECT_EQ(rows[0].client, "127.0.0.1");
    EXPECT_EQ(rows[1].name, "x'); DROP TABLE submissions;--");
    EXPECT_EQ(rows[1].client, "::1");
    EXPECT_EQ(rows[2].name, "Ann");
    EXPECT_EQ(rows[0].arrived_at.size(), 24u) << rows[0].arrived_at;  // 2024-05-01T10:00:00.000Z
    EXPECT_EQ(rows[0].arrived_at.back(), 'Z');
}

TEST(Store, UsesWriteAheadLog)
{
    TempDir tmp;
    {
        Store store(tmp.Path());
        store.Add({{{2, "\xB2\xE2\xE0\xED", 40}, "c"}});
    }
    sql::Database db(tmp.Path() / Store::kFileName);
    sql::Statement mode(db, "PRAGMA journal_mode");
    ASSERT_TRUE(mode.Step());
    EXPECT_EQ(mode.ColumnText(0), "wal");
}

// What a restart derives from the database must equal what the running server built.
TEST(Store, BestPlacesMatchIncrementalTable)
{
    TempDir tmp;
    Store store(tmp.Path());
    std::array<HotTen, kLevels> live;
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> level(1, 3);
    std::uniform_int_distribution<int> name(0, 30);
    std::uniform_int_distribution<int> time(200, 260);
    for (int batch = 0; batch < 60; ++batch) {
        std::vector<Store::Row> rows;
        for (int i = 0; i < 5; ++i) {
            rows.push_back({{level(rng), "n" + std::to_string(name(rng)), time(rng) / 10.0f}, "c"});
        }
        const auto ids = store.Add(rows);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Submission& s = rows[i].submission;
            live[s.level - 1].Offer({s.name, s.time, ids[i]});
        }
    }
    for (int l = 1; l <= kLevels; ++l) {
        EXPECT_EQ(HotTen(store.BestPlaces(l)).Places(), live[l - 1].Places()) << l;
        EXPECT_EQ(live[l - 1].Places().size(), 10u);
    }
}

// A batch is one transaction: when a row cannot be stored, none of the batch is.
TEST(Store, FailedBatchLeavesNothing)
{
    TempDir tmp;
    Store store(tmp.Path());
    EXPECT_THROW(store.Add({{{1, "fine", 30}, "c"}, {{9, "no such level", 30}, "c"}}), sql::Error);
    EXPECT_TRUE(StoredRows(tmp.Path()).empty());
    EXPECT_EQ(store.Add({{{1, "next", 30}, "c"}}).size(), 1u);
    EXPECT_EQ(StoredRows(tmp.Path()).size(), 1u);
}

// A name edited in by hand with characters the game cannot show must not stop the server.
TEST(Store, NamesWithNoWindows1251FormShowWithQuestionMarks)
{
    TempDir tmp;
    Store store(tmp.Path());
    store.Add({{{1, "Ann", 30}, "c"}, {{1, "Bob", 40}, "c"}});
    sql::Database db(tmp.Path() / Store::kFileName);
    db.Exec("UPDATE submissions SET name = 'Bo中b' WHERE id = 2");
    const auto places = store.BestPlaces(1);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].name, "Ann");
    EXPECT_EQ(places[1].name, "Bo?b");
}

// A ticket is used once, whether its second use comes in the same batch or later, after a restart
// too; it is forgotten once it has expired, and a failed batch uses up none.
TEST(Store, UsesEachTicketOnceUntilItExpires)
{
    TempDir tmp;
    const auto row = [](std::string name, std::uint64_t id, std::int64_t issued) {
        return Store::Row{{1, std::move(name), 30}, "c", Store::Ticket{id, issued}};
    };
    const std::uint64_t high = ~0ull;  // ids use all 64 bits
    {
        Store store(tmp.Path());
        EXPECT_EQ(store.Add({row("a", 1, 1000),
                             row("b", 1, 1000),
                             row("c", high, 1000),
                             {{1, "plain", 30}, "c"}}),
                  (std::vector<std::int64_t>{1, Store::kTicketUsed, 2, 3}));
        EXPECT_THROW(store.Add({row("d", 4, 1000), {{9, "no such level", 30}, "c"}}), sql::Error);
    }
    Store store(tmp.Path());
    EXPECT_EQ(store.Add({row("e", high, 1000), row("f", 4, 1000)}, 1000),
              (std::vector<std::int64_t>{Store::kTicketUsed, 4}));
    // Tickets issued before 1001 are forgotten: they no longer verify.
    EXPECT_EQ(store.Add({row("g", 1, 1000)}, 1001), std::vector<std::int64_t>{5});
    EXPECT_EQ(StoredRows(tmp.Path()).size(), 5u);
}

}  // namespace
}  // namespace tavernix::records
