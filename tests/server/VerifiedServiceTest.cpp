#include "Basics.h"
#include "FakeReplay.h"
#include "GameRecord.h"
#include "StoredRows.h"
#include "TempDir.h"
#include "core/RecordsService.h"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t kWallT0 = 1'700'000'000'000;

// The service in verified mode, with games that the fake replay takes as won.
class VerifiedService : public ::testing::Test {
protected:
    VerifiedService() : settings_{{10, 3600}, 0, 100, {RecordsMode::Verified, 10, 10}, 3} {}

    RecordsService& Service()
    {
        if (!service_) {
            service_.emplace(tmp_.Path(), settings_, testing::FakeReplay);
        }
        return *service_;
    }

    // Each for a client of its own, clear of the ticket limit.
    std::string Ticket(int level, std::int64_t at_ms = kWallT0)
    {
        return *Service().IssueTicket(level, "t" + std::to_string(++tickets_), kT0, at_ms);
    }

    // A won game of `tenths`, claimed as a record of that time.
    static std::string Proven(int level, std::string_view name, int tenths,
                              const std::string& ticket)
    {
        return testing::SubmitTarget(level, name, static_cast<float>(tenths) / 10) +
               "&Deal=" + ticket + "&Moves=win:" + std::to_string(tenths);
    }

    SubmitOutcome SubmitAt(const std::string& target, std::int64_t at_ms,
                           const std::string& client = "c")
    {
        return Service().Submit({{target, client, kT0, at_ms}}).front();
    }

    static SubmitOutcome Refused(std::string why)
    {
        return {SubmitStatus::Refused, std::move(why)};
    }

    testing::TempDir tmp_;
    ServiceSettings settings_;
    std::optional<RecordsService> service_;
    int tickets_ = 0;
};

TEST_F(VerifiedService, TakesOnlyProvenGames)
{
    const std::string ticket = Ticket(1);
    EXPECT_EQ(SubmitAt(testing::SubmitTarget(1, "Plain", 95), kWallT0 + 100'000),
              Refused("a record needs the deal ticket and the moves of its game"));
    EXPECT_EQ(SubmitAt(Proven(1, "Ann", 950, ticket), kWallT0 + 100'000), kStored);
    EXPECT_EQ(*Service().File(1), ">*<Ann>*<95>*<" + testing::FreePlaces(9));
    // The record's own rules still come first.
    EXPECT_EQ(SubmitAt(Proven(1, "Quick", 50, Ticket(1)), kWallT0 + 10'000).status,
              SubmitStatus::Invalid);
    EXPECT_EQ(
        SubmitAt(testing::SubmitTarget(1, "Odd", 95.25f) + "&Deal=" + Ticket(1) + "&Moves=win:952",
                 kWallT0 + 100'000),
        Refused("the time is not a whole number of tenths of a second"));
    EXPECT_EQ(SubmitAt(Proven(2, "Lev", 950, Ticket(1)), kWallT0 + 100'000),
              Refused("deal ticket is for another level"));
    EXPECT_EQ(testing::StoredRows(tmp_.Path()).size(), 1u);
}

// A refusal is repeated only to the same record with the same proof: other moves are another try.
TEST_F(VerifiedService, RepeatsARefusalOnlyForTheSameProof)
{
    const std::string ticket = Ticket(1);
    const std::string lost =
        testing::SubmitTarget(1, "Ann", 95) + "&Deal=" + ticket + "&Moves=lost";
    const SubmitOutcome refused = Refused("the moves are not a won game: move 3: a face-down card");
    EXPECT_EQ(SubmitAt(lost, kWallT0 + 100'000), refused);
    EXPECT_EQ(SubmitAt(lost, kWallT0 + 100'000), refused);
    EXPECT_EQ(SubmitAt(Proven(1, "Ann", 950, ticket), kWallT0 + 100'000), kStored);
}

// The first record that uses a ticket is stored; any later one, in the same batch, from another
// client, or after a restart, is refused. A retry of the first is answered as the first was.
TEST_F(VerifiedService, UsesATicketOnce)
{
    const std::string ticket = Ticket(2);
    const std::string ann = Proven(2, "Ann", 900, ticket);
    const auto batch =
        Service().Submit({{ann, "c", kT0, kWallT0 + 95'000},
                          {Proven(2, "Bob", 900, ticket), "c", kT0, kWallT0 + 95'000},
                          {ann, "c", kT0, kWallT0 + 95'000}});
    EXPECT_EQ(batch,
              (std::vector<SubmitOutcome>{kStored, Refused("deal ticket already used"), kStored}));
    EXPECT_EQ(SubmitAt(ann, kWallT0 + 96'000), kStored);  // the retry of a lost answer
    const SubmitOutcome used = Refused("deal ticket already used");
    EXPECT_EQ(SubmitAt(ann, kWallT0 + 96'000, "d"), used);
    EXPECT_EQ(SubmitAt(Proven(2, "Cid", 900, ticket), kWallT0 + 97'000), used);
    service_.reset();
    EXPECT_EQ(SubmitAt(Proven(2, "Dan", 900, ticket), kWallT0 + 98'000), used);
    EXPECT_EQ(testing::StoredRows(tmp_.Path()).size(), 1u);
}

TEST_F(VerifiedService, TicketsAreRateLimitedApartFromRecords)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Service().IssueTicket(1, "c", kT0 + 1s * i, kWallT0));
    }
    EXPECT_FALSE(Service().IssueTicket(1, "c", kT0 + 59s, kWallT0));
    EXPECT_TRUE(Service().IssueTicket(1, "d", kT0 + 59s, kWallT0));
    EXPECT_TRUE(Service().IssueTicket(1, "c", kT0 + 61s, kWallT0));
}

TEST(OpenService, TakesPlainAndProvenRecordsAlike)
{
    testing::TempDir tmp;
    RecordsService service(tmp.Path(), ServiceSettings{{10, 3600}, 0, 100, {RecordsMode::Open}});
    const std::string plain = testing::SubmitTarget(1, "Plain", 95);
    const std::string proven = plain + "&Deal=junk&Moves=junk";
    EXPECT_EQ(service.Submit({{plain, "c", kT0}, {proven, "d", kT0}}),
              (std::vector<SubmitOutcome>{kStored, kStored}));
}

}  // namespace
}  // namespace tavernix::records
