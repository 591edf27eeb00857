/*
 * Tests RecordsService over a temporary directory. Submit takes a batch of target, client and time
 * entries and returns one outcome for each, passing every entry through the repeat cache and the
 * per-client rate limit before storing it in the database. File(level) returns the rendered
 * records file. The service is built lazily so that a test can change the database first, or
 * rebuild the service by resetting service_.
 */
#include "core/RecordsService.h"

#include "Basics.h"
#include "GameRecord.h"
#include "StoredRows.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

using namespace std::chrono_literals;
using testing::SubmitTarget;

// The exact outcome, message included, for a submission refused by the rate limit.
const SubmitOutcome kTooMany{SubmitStatus::TooMany, "too many submissions, try again in a minute"};

class RecordsServiceTest : public ::testing::Test {
protected:
    // The base fixture passes a rate limit of 0 and RateLimitedService passes 2; the other
    // settings are the same for every test.
    explicit RecordsServiceTest(std::size_t rate_limit = 0)
        : settings_{{}, rate_limit, 100, {RecordsMode::Open}}
    {
    }

    // Built on first use, so resetting service_ reopens the service on the same directory.
    RecordsService& Service()
    {
        if (!service_) {
            service_.emplace(tmp_.Path(), settings_);
        }
        return *service_;
    }

    // Sends a batch of one entry and returns its only outcome.
    SubmitOutcome SubmitOne(const std::string& target, const std::string& client, TimePoint at)
    {
        return Service().Submit({{target, client, at}}).front();
    }

    // Reads the rows straight from the database, without going through the service.
    std::size_t Rows() { return testing::StoredRows(tmp_.Path()).size(); }

    testing::TempDir tmp_;
    ServiceSettings settings_;
    std::optional<RecordsService> service_;
};

class RateLimitedService : public RecordsServiceTest {
protected:
    RateLimitedService() : RecordsServiceTest(2) {}
};

const std::string kAnn = SubmitTarget(1, "Ann", 50);
const std::string kBob = SubmitTarget(1, "Bob", 60);
const std::string kCid = SubmitTarget(2, "Cid", 70);
// Level 4 is outside 1 to 3, so this target is answered Invalid.
const std::string kBad = SubmitTarget(4, "Bad", 70);

TEST_F(RecordsServiceTest, AcceptedRecordShowsInItsFile)
{
    EXPECT_EQ(SubmitOne(kAnn, "c", kT0), kStored);
    EXPECT_EQ(*Service().File(1), ">*<Ann>*<50>*<" + testing::FreePlaces(9));
    EXPECT_EQ(*Service().File(2), ">*<" + testing::FreePlaces(10));
}

// A client's retry of a record it sent within the minute is answered alike and not stored again.
TEST_F(RecordsServiceTest, RepeatedRecordIsStoredOnce)
{
    EXPECT_EQ(SubmitOne(kAnn, "c", kT0), kStored);
    EXPECT_EQ(SubmitOne(kAnn, "c", kT0 + 59s), kStored);
    EXPECT_EQ(Rows(), 1u);
    EXPECT_EQ(SubmitOne(kAnn, "other client", kT0 + 59s), kStored);
    EXPECT_EQ(Rows(), 2u);
    EXPECT_EQ(SubmitOne(kAnn, "c", kT0 + 61s), kStored);  // over a minute later: a new game
    EXPECT_EQ(Rows(), 3u);
}

TEST_F(RateLimitedService, RepeatsDoNotCountAgainstTheLimit)
{
    EXPECT_EQ(SubmitOne(kAnn, "c", kT0), kStored);
    // Repeats are answered from the cache and never reach the limiter. Ann counts once and Bob
    // second, so Cid is the third and is refused.
    EXPECT_EQ(SubmitOne(kAnn, "c", kT0 + 1s), kStored);
    EXPECT_EQ(SubmitOne(kAnn, "c", kT0 + 2s), kStored);
    EXPECT_EQ(SubmitOne(kBob, "c", kT0 + 3s), kStored);
    EXPECT_EQ(SubmitOne(kCid, "c", kT0 + 4s), kTooMany);
    EXPECT_EQ(Rows(), 2u);
}

TEST_F(RateLimitedService, InvalidRecordIsAnsweredAlikeAndCountedOnce)
{
    // The invalid record counts once and its repeat comes from the cache. That makes Ann the
    // second of the two allowed attempts.
    const SubmitOutcome first = SubmitOne(kBad, "c", kT0);
    EXPECT_EQ(first.status, SubmitStatus::Invalid);
    EXPECT_EQ(SubmitOne(kBad, "c", kT0 + 1s), first);
    EXPECT_EQ(SubmitOne(kAnn, "c", kT0 + 2s), kStored);  // the second of two allowed
    EXPECT_EQ(SubmitOne(kBob, "c", kT0 + 3s), kTooMany);
    // Targets that hold no record at all count every time.
    EXPECT_EQ(SubmitOne("/game_save.php", "d", kT0).status, SubmitStatus::Invalid);
    EXPECT_EQ(SubmitOne("/game_save.php", "d", kT0).status, SubmitStatus::Invalid);
    EXPECT_EQ(SubmitOne("/game_save.php", "d", kT0), kTooMany);
}

// "Try again later" is not repeated: the retry it asks for is taken as a new attempt.
TEST_F(RateLimitedService, RefusalsThatAskForARetryAreNotRepeated)
{
    EXPECT_EQ(SubmitOne(kAnn, "c", kT0), kStored);
    EXPECT_EQ(SubmitOne(kBob, "c", kT0 + 1s), kStored);
    // TooMany is not cached. At kT0 + 60s the same request is counted anew, and it passes.
    EXPECT_EQ(SubmitOne(kCid, "c", kT0 + 2s), kTooMany);
    EXPECT_EQ(SubmitOne(kCid, "c", kT0 + 60s), kStored);  // Ann's attempt has left the window
}

TEST_F(RecordsServiceTest, StoreFailureIsNotRepeated)
{
    // The service creates the database first. A second connection then renames the table so that
    // storing fails. The failure is not cached, so once the table is renamed back, the same record
    // one second later is stored, and only once.
    Service();
    sql::Database other(tmp_.Path() / Store::kFileName);
    other.Exec("ALTER TABLE submissions RENAME TO kept");
    EXPECT_EQ(SubmitOne(kAnn, "c", kT0).status, SubmitStatus::StoreFailed);
    other.Exec("ALTER TABLE kept RENAME TO submissions");
    EXPECT_EQ(SubmitOne(kAnn, "c", kT0 + 1s), kStored);
    EXPECT_EQ(Rows(), 1u);
    EXPECT_EQ(*Service().File(1), ">*<Ann>*<50>*<" + testing::FreePlaces(9));
}

// Submissions that queued up together are taken in order, as if one by one, in one transaction.
TEST_F(RateLimitedService, BatchIsTakenInOrder)
{
    // Within one batch, the second kAnn is answered from the cache even though the first is not
    // yet committed. Client "d" has its own budget.
    const auto outcomes = Service().Submit({{kAnn, "c", kT0},
                                            {kAnn, "c", kT0},  // repeats one not yet stored
                                            {kBad, "c", kT0},
                                            {kBob, "c", kT0},
                                            {kBob, "d", kT0}});
    ASSERT_EQ(outcomes.size(), 5u);
    EXPECT_EQ(outcomes[0], kStored);
    EXPECT_EQ(outcomes[1], kStored);
    EXPECT_EQ(outcomes[2].status, SubmitStatus::Invalid);
    EXPECT_EQ(outcomes[3], kTooMany);  // Ann and the bad record used up "c"'s two
    EXPECT_EQ(outcomes[4], kStored);
    // Only Ann from "c" and Bob from "d" are stored, in the order they were submitted.
    const auto rows = testing::StoredRows(tmp_.Path());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Ann");
    EXPECT_EQ(rows[1].client, "d");
    EXPECT_EQ(testing::Names(*Service().File(1)).front(), "Ann");
    EXPECT_EQ(testing::Names(*Service().File(1))[1], "Bob");
}

TEST_F(RecordsServiceTest, FailedBatchStoresNoneAndChangesNoFile)
{
    Service();
    sql::Database other(tmp_.Path() / Store::kFileName);
    other.Exec("ALTER TABLE submissions RENAME TO kept");
    // When storing fails, every outcome in the batch is StoreFailed, the cached repeat included,
    // and neither file changes.
    const auto outcomes = Service().Submit({{kAnn, "c", kT0}, {kAnn, "c", kT0}, {kCid, "d", kT0}});
    for (const auto& outcome : outcomes) {
        EXPECT_EQ(outcome.status, SubmitStatus::StoreFailed);
    }
    EXPECT_EQ(*Service().File(1), ">*<" + testing::FreePlaces(10));
    EXPECT_EQ(*Service().File(2), ">*<" + testing::FreePlaces(10));
}

TEST_F(RecordsServiceTest, RestartServesWhatWasStored)
{
    EXPECT_EQ(SubmitOne(kAnn, "c", kT0), kStored);
    EXPECT_EQ(SubmitOne(kCid, "c", kT0), kStored);
    const std::string one = *Service().File(1);
    const std::string two = *Service().File(2);
    // A new service on the same directory must serve byte-identical files, so the files must come
    // from what was stored.
    service_.reset();
    EXPECT_EQ(*Service().File(1), one);
    EXPECT_EQ(*Service().File(2), two);
}

}  // namespace
}  // namespace tavernix::records
