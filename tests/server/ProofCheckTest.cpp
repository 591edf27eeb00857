/*
 * Tests ProofChecker, which accepts a claimed record only when its deal ticket was signed by this
 * server's key, is for the claimed level and has not expired. The moves, replayed through
 * FakeReplay, must be a won game whose last move time equals the claimed tenths. The claimed time
 * may not be shorter than the server's clock allows. Tickets come from kAuthority under KeyOf(1),
 * and arrival times are kIssued plus an offset in milliseconds.
 */
#include "core/ProofCheck.h"

#include "FakeReplay.h"

#include <gtest/gtest.h>

namespace tavernix::records {
namespace {

using testing::FakeReplay;
using testing::KeyOf;

constexpr std::int64_t kIssued = 1'700'000'000'000;
// A ticket expires after this many seconds: 3'600'000 ms after issue passes, and 3'600'001 ms is
// "deal ticket expired".
constexpr double kMaxSeconds = 3600;

const TicketAuthority kAuthority(KeyOf(1));
const std::string kLevel2 = TicketText(kAuthority.Issue(2, kIssued));

TEST(ProofCheck, HoldsAGameToItsTicketAndTheServersClock)
{
    const std::string other_key = TicketText(TicketAuthority(KeyOf(2)).Issue(2, kIssued));
    const std::string level3 = TicketText(kAuthority.Issue(3, kIssued));
    struct Case {
        std::string ticket;
        std::string moves;
        int tenths;
        std::int64_t elapsed_ms;  // from the ticket's issue to the record's arrival
        std::string error;
    };
    // 10 s plus 10 %: after 100 s the game may say 80 s, no less.
    const std::vector<Case> cases = {
        {kLevel2, "win:900", 900, 95'000, ""},
        {kLevel2, "win:800", 800, 100'000, ""},
        {kLevel2, "win:799", 799, 100'000, "the time is shorter than the game took"},
        {kLevel2, "win:200", 200, 1'000, ""},  // played faster than the server saw pass? never
        {kLevel2, "win:100", 100, 22'222, ""},
        {kLevel2, "win:100", 100, 22'223, "the time is shorter than the game took"},
        {kLevel2, "win:900", 900, -5'000, ""},  // the server's clock was set back
        {kLevel2, "win:33000", 33000, 3'600'000, ""},
        {kLevel2, "win:33000", 33000, 3'600'001, "deal ticket expired"},
        {kLevel2, "win:901", 900, 95'000, "the time is not the last move's time"},
        {kLevel2, "win:899", 900, 95'000, "the time is not the last move's time"},
        {kLevel2, "lost", 900, 95'000, "the moves are not a won game: move 3: a face-down card"},
        {level3, "win:900", 900, 95'000, "deal ticket is for another level"},
        {other_key, "win:900", 900, 95'000, "deal ticket not signed by this server"},
        {kLevel2.substr(1), "win:900", 900, 95'000, "malformed deal ticket"},
        {"", "win:900", 900, 95'000, "malformed deal ticket"},
    };
    // The shortest time allowed is the elapsed time less 10 s less 10 % of it. After 100 s that is
    // 100 − 10 − 10 = 80 s, so 800 tenths pass and 799 fail. After 22.223 s the bound is just over
    // 10.0 s, so 100 tenths fail. A negative elapsed time never fails.
    const ProofChecker checker(kAuthority, ProofRules{RecordsMode::Verified, 10, 10}, kMaxSeconds,
                               FakeReplay);
    for (const Case& c : cases) {
        const ProofVerdict verdict =
            checker.Check(Claim{2, c.tenths, Proof{c.ticket, c.moves}, kIssued + c.elapsed_ms});
        EXPECT_EQ(verdict.error, c.error) << c.moves << " after " << c.elapsed_ms << " ms";
        // An accepted verdict carries the parsed ticket, which must print back to exactly the text
        // that was sent.
        if (verdict.ok()) {
            EXPECT_EQ(TicketText(verdict.ticket), c.ticket);
        }
    }
}

TEST(ProofCheck, AllowanceFollowsItsSettings)
{
    const auto error = [](ProofRules rules, int tenths, std::int64_t elapsed_ms) {
        const ProofChecker checker(kAuthority, rules, kMaxSeconds, FakeReplay);
        const std::string moves = "win:" + std::to_string(tenths);
        return checker.Check(Claim{2, tenths, Proof{kLevel2, moves}, kIssued + elapsed_ms}).error;
    };
    const std::string too_short = "the time is shorter than the game took";
    // With no allowance, a 50.0 s claim fits only up to 50'000 ms. With 60 s allowed, a 0.1 s
    // claim fits up to 60'100 ms. With 50 %, 100 s elapsed requires at least 500 tenths.
    EXPECT_EQ(error({RecordsMode::Verified, 0, 0}, 500, 50'000), "");
    EXPECT_EQ(error({RecordsMode::Verified, 0, 0}, 500, 50'001), too_short);
    EXPECT_EQ(error({RecordsMode::Verified, 60, 0}, 1, 60'100), "");
    EXPECT_EQ(error({RecordsMode::Verified, 60, 0}, 1, 60'101), too_short);
    EXPECT_EQ(error({RecordsMode::Verified, 0, 50}, 500, 100'000), "");
    EXPECT_EQ(error({RecordsMode::Verified, 0, 50}, 499, 100'000), too_short);
}

}  // namespace
}  // namespace tavernix::records
