#include "Solver.h"
#include "model/Replay.h"
#include "model/SeedRandom.h"

#include <gtest/gtest.h>

// A won game's log changed in one place, and text that is no log at all: the replay never
// crashes, never reads past what it was given, and calls a game won only when it is one.

namespace {

using Kind = MoveEntry::Kind;

bool OneLine(const ReplayResult& result) { return result.error.find('\n') == std::string::npos; }

}  // namespace

TEST(ReplayMutationTest, EveryOneEntryChangeIsRefusedOrStillAWin)
{
    constexpr std::uint64_t kSeed = 6;
    auto solved = SolveDeal(kSeed, 1, 100000);
    ASSERT_TRUE(solved);
    std::vector<MoveEntry> won = *solved;
    for (std::size_t i = 0; i < won.size(); ++i)
        won[i].tenths = static_cast<int>(i) * 12;
    ASSERT_TRUE(Replay(kSeed, 1, EncodeMoves(won)).ok());

    int tried = 0;
    int refused = 0;
    auto check = [&](const std::vector<MoveEntry>& moves, std::size_t i) {
        const ReplayResult result = Replay(kSeed, 1, EncodeMoves(moves));
        ++tried;
        if (result.ok())
            return;
        ++refused;
        ASSERT_TRUE(OneLine(result)) << result.error;
        // A changed move that the rules take may only fail later, never earlier.
        if (result.error.rfind("move ", 0) == 0) {
            const std::size_t at = std::stoul(result.error.substr(5));
            ASSERT_GE(at, i + 1) << result.error;
        }
    };
    for (std::size_t i = 0; i < won.size() && !HasFatalFailure(); ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i + 1);
        const MoveEntry original = won[i];
        std::vector<MoveEntry> moves = won;
        MoveEntry& m = moves[i];
        if (original.kind == Kind::Cards) {
            for (int from : {2, 7, 8, 9, 10, 11, 12, 13})
                if (from != original.from) {
                    m = original;
                    m.from = from;
                    check(moves, i);
                }
            for (int to = 3; to <= 13; ++to)
                if (to != original.to) {
                    m = original;
                    m.to = to;
                    check(moves, i);
                }
            for (int count = 1; count <= 13; ++count)
                if (count != original.count) {
                    m = original;
                    m.count = count;
                    check(moves, i);
                }
        } else {
            for (int count = 1; count <= 3; ++count)
                if (count != original.count) {
                    m = original;
                    m.count = count;
                    check(moves, i);
                }
        }
        m = original;
        m.kind = original.kind == Kind::Back ? Kind::Turn : Kind::Back;
        m.from = m.to = 0;
        m.count = m.kind == Kind::Turn ? 1 : 0;
        check(moves, i);

        // Left out, and made twice.
        moves = won;
        moves.erase(moves.begin() + static_cast<std::ptrdiff_t>(i));
        check(moves, i);
        moves = won;
        moves.insert(moves.begin() + static_cast<std::ptrdiff_t>(i), original);
        check(moves, i + 1);
    }
    // Nearly every change breaks the game; the few that do not are other wins.
    EXPECT_GT(refused, tried * 9 / 10);
}

TEST(ReplayMutationTest, RandomTextIsNeverAWin)
{
    constexpr std::string_view kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    SeedRandom random(2026);
    for (int i = 0; i < 3000; ++i) {
        std::string text(static_cast<std::size_t>(random() * 400.0f), 'A');
        const bool any_byte = i % 4 == 0;
        for (char& c : text)
            c = any_byte ? static_cast<char>(random() * 256.0f)
                         : kDigits[static_cast<std::size_t>(random() * 64.0f)];
        const ReplayResult result = Replay(random.Next64(), 1 + i % 3, text);
        ASSERT_FALSE(result.ok()) << text;
        ASSERT_TRUE(OneLine(result));
    }
}
