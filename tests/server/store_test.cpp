/*
 * Tests Store in a temporary directory. Submissions survive closing and reopening with their ids,
 * names, clients and timestamps, and the database file uses write-ahead logging. Best places read
 * back from the store match a HotTen table built as submissions arrive, and rows from a
 * transaction that is not committed or that fails stay invisible to the store.
 */
#include "core/store.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>
#include <random>

namespace tavernix::records {
namespace {

using testing::TempDir;

TEST(Store, KeepsEverySubmissionAcrossReopening)
{
    TempDir tmp;
    // A nested path that does not exist yet requires Store to create the missing folders.
    const auto dir = tmp.path() / "nested" / "data";
    {
        Store store(dir);
        // Ids start at 1 and rise with each add; the second name, with quotes and SQL text, must
        // come back unchanged.
        EXPECT_EQ(store.add({1, "\xCF\xE5\xF2\xF0\xEE", 95.3f}, "127.0.0.1"), 1);
        EXPECT_EQ(store.add({3, "x'); DROP TABLE submissions;--", 50}, "::1"), 2);
    }
    Store store(dir);
    const auto rows = store.all();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].submission, (Submission{1, "\xCF\xE5\xF2\xF0\xEE", 95.3f}));
    EXPECT_EQ(rows[0].client, "127.0.0.1");
    EXPECT_EQ(rows[1].submission, (Submission{3, "x'); DROP TABLE submissions;--", 50}));
    EXPECT_EQ(rows[1].client, "::1");
    EXPECT_EQ(rows[0].arrived_at.size(), 24u) << rows[0].arrived_at;  // 2024-05-01T10:00:00.000Z
    EXPECT_EQ(rows[0].arrived_at.back(), 'Z');
}

TEST(Store, UsesWriteAheadLogAndKeepsNamesReadable)
{
    TempDir tmp;
    {
        Store store(tmp.path());
        store.add({2, "\xB2\xE2\xE0\xED", 40}, "c");
    }
    // A separate connection opened after the Store is gone reads the file as it was left on disk.
    sql::Database db(tmp.path() / Store::kFileName);
    sql::Statement mode(db, "PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.column_text(0), "wal");
    sql::Statement name(db, "SELECT name FROM submissions");
    ASSERT_TRUE(name.step());
    EXPECT_EQ(name.column_text(0), "Іван");  // UTF-8 for whoever inspects the database
}

// What a restart derives from the database must equal what the running server built.
TEST(Store, BestPlacesMatchIncrementalTable)
{
    TempDir tmp;
    Store store(tmp.path());
    std::array<HotTen, kLevels> live;
    // The fixed seed repeats the same 300 submissions on every run; 31 names and times from 20.0
    // to 26.0 make repeated names and ties likely.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> level(1, 3);
    std::uniform_int_distribution<int> name(0, 30);
    std::uniform_int_distribution<int> time(200, 260);
    for (int i = 0; i < 300; ++i) {
        const Submission s{level(rng), "n" + std::to_string(name(rng)), time(rng) / 10.0f};
        const auto id = store.add(s, "c");
        // Each entry carries the id the store assigned, so both tables hold the same ids.
        live[s.level - 1].offer({s.name, s.time, id});
    }
    for (int l = 1; l <= kLevels; ++l) {
        EXPECT_EQ(HotTen(store.best_places(l)).places(), live[l - 1].places()) << l;
        // With 300 submissions spread over 3 levels, every table fills all 10 places.
        EXPECT_EQ(live[l - 1].places().size(), 10u);
    }
}

TEST(Store, FailedTransactionLeavesNothing)
{
    TempDir tmp;
    Store store(tmp.path());
    sql::Database other(tmp.path() / Store::kFileName);
    // A busy timeout of 0 makes a locked database fail at once instead of waiting.
    other.exec("PRAGMA busy_timeout = 0");
    {
        sql::Transaction tx(other);
        other.exec("INSERT INTO submissions (level, name, time, client) VALUES (1, 'x', 30, 'c')");
        // Rolled back when it goes out of scope uncommitted.
    }
    {
        sql::Transaction tx(other);
        // Level 9 must be refused with sql::Error, and the transaction then ends uncommitted.
        EXPECT_THROW(other.exec("INSERT INTO submissions (level, name, time, client) "
                                "VALUES (9, 'x', 30, 'c')"),
                     sql::Error);
    }
    // Nothing from either transaction is visible through the store.
    EXPECT_TRUE(store.all().empty());
}

}  // namespace
}  // namespace tavernix::records
