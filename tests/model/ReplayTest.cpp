/*
 * Games are replayed from a seed, a level and an encoded log, and the reply must be a win for a
 * solver's game or exactly one line naming the first refused move and the rule's words. Won logs
 * come from the solver with a steadily rising clock. PlayedTo rebuilds the table after any number
 * of those moves through the table's own Turn, TurnBack and Move. That lets each illegal-move case
 * search the game for a point where its move fits and splice it in there.
 */
#include "model/Replay.h"

#include "Solver.h"
#include "model/CardCode.h"
#include "model/Table.h"

#include <functional>
#include <gtest/gtest.h>

// A game played again from its seed and its log by the table's own rules: a won game is a win,
// and any move the rules refuse, or any log that is not one, fails with a one-line reason.

namespace {

using Kind = MoveEntry::Kind;

// A won game of a deal the solver finds at once, its clock moving on 1.7 s a move.
std::vector<MoveEntry> WonLog(std::uint64_t seed, int level)
{
    // An empty result means no win was found; every caller asserts the log is not empty.
    auto moves = SolveDeal(seed, level, 100000);
    if (!moves)
        return {};
    // The clock must not go back in a readable log; here move 0 is at 10 tenths, move 1 at 27,
    // move 2 at 44.
    for (std::size_t i = 0; i < moves->size(); ++i)
        (*moves)[i].tenths = 10 + 17 * static_cast<int>(i);
    return *moves;
}

// The table after the first `n` moves of `moves`.
Table PlayedTo(std::uint64_t seed, int level, const std::vector<MoveEntry>& moves, std::size_t n)
{
    Table table;
    table.Level = static_cast<std::int16_t>(level);
    table.Deal(seed);
    for (std::size_t i = 0; i < n; ++i) {
        const MoveEntry& m = moves[i];
        // The outcomes are not looked at; callers pass the first moves of a won game.
        if (m.kind == Kind::Turn)
            table.Turn();
        else if (m.kind == Kind::Back)
            table.TurnBack();
        else
            table.Move(m.from, m.count, m.to);
    }
    return table;
}

// Pile lists are counted from 1, so a pile's count is also the index of its top card: a column of
// 3 cards has its top at index 3.
int Top(const Table& table, int pile)
{
    return table.PileList(
        pile)[static_cast<std::size_t>(table.Pile_Count[static_cast<std::size_t>(pile)])];
}

// Codes carry the suit in the hundreds (101 to 413), so foundations are piles 3 to 6: 408 goes
// home to pile 6.
int HomeOf(int code) { return 2 + code / 100; }  // the foundation of the card's suit

bool FaceUp(const Table& table, int code) { return table.CardPlace(PictureOf(code)).face_up; }

}  // namespace

TEST(ReplayTest, AWonGamesLogReplaysToAWinWithTheLastMovesClock)
{
    for (const auto& [seed, level] : {std::pair{1ULL, 1}, std::pair{6ULL, 1}, std::pair{3ULL, 2},
                                      std::pair{7ULL, 2}, std::pair{3ULL, 3}, std::pair{8ULL, 3}}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", level " << level);
        const std::vector<MoveEntry> moves = WonLog(seed, level);
        ASSERT_FALSE(moves.empty()) << "no win found";
        const ReplayResult result = Replay(seed, level, EncodeMoves(moves));
        EXPECT_EQ(result.error, "");
        EXPECT_TRUE(result.ok());
        // The replay's time is the clock of the last move.
        EXPECT_EQ(result.tenths, moves.back().tenths);

        // The table playing the same moves logs exactly them.
        Table table = PlayedTo(seed, level, moves, moves.size());
        // Clocks are cleared on both sides so only kind, piles and count are compared.
        std::vector<MoveEntry> logged = table.Moves();
        for (auto& m : logged)
            m.tenths = 0;
        std::vector<MoveEntry> solved = moves;
        for (auto& m : solved)
            m.tenths = 0;
        EXPECT_EQ(logged, solved);
    }
}

// Each case finds the first point of a won game where its move can be made, and puts the
// move there: the replay stops at it with the rule's own words.
TEST(ReplayTest, EachIllegalMoveIsRefusedAtItsPlaceWithItsReason)
{
    constexpr std::uint64_t kSeed = 1;
    const std::vector<MoveEntry> won = WonLog(kSeed, 1);
    ASSERT_FALSE(won.empty());
    using Bad = std::function<std::optional<MoveEntry>(const Table&)>;
    auto cards = [](int from, int count, int to) {
        return MoveEntry{Kind::Cards, from, count, to, 0};
    };
    // Column tops p and q (p != q) for which `pair` holds.
    auto tops = [cards](std::function<bool(int, int)> pair) -> Bad {
        // Tries every ordered pair of distinct non-empty columns 7 to 13, moving the single top
        // card of p onto q.
        return [cards, pair](const Table& t) -> std::optional<MoveEntry> {
            for (int p = 7; p <= 13; ++p)
                for (int q = 7; q <= 13; ++q)
                    if (p != q && t.Pile_Count[p] > 0 && t.Pile_Count[q] > 0 &&
                        pair(Top(t, p), Top(t, q)))
                        return cards(p, 1, q);
            return std::nullopt;
        };
    };
    // Suits 3 and 4 (codes from 301 up) are red.
    auto is_red = [](int code) { return code / 100 >= 3; };
    const struct {
        const char* what;
        Bad bad;
        std::string reason;
    } cases[] = {
        {"a face-down card",
         [cards](const Table& t) -> std::optional<MoveEntry> {
             // A column whose second card from the top is face down; taking two cards reaches it,
             // moved to column 7, or 8 when the source is 7 itself.
             for (int p = 13; p >= 7; --p) {
                 const int c = t.Pile_Count[p];
                 if (c >= 2 && !FaceUp(t, t.PileList(p)[static_cast<std::size_t>(c - 1)]))
                     return cards(p, 2, p == 7 ? 8 : 7);
             }
             return std::nullopt;
         },
         "a face-down card"},
        {"more cards than the pile holds",
         [cards](const Table& t) { return cards(7, t.Pile_Count[7] + 1, 8); },
         "not so many cards in the pile"},
        {"a card onto its own colour",
         tops([is_red](int a, int b) { return is_red(a) == is_red(b); }),
         "a card onto one of its own colour"},
        {"a card onto the other colour, not one rank up",
         tops([is_red](int a, int b) { return is_red(a) != is_red(b) && b % 100 - a % 100 != 1; }),
         "a card onto one not one rank above it"},
        {"a card not next onto a foundation",
         [cards](const Table& t) -> std::optional<MoveEntry> {
             for (int p = 7; p <= 13; ++p)
                 if (t.Pile_Count[p] > 0 && !t.FoundationTakes(HomeOf(Top(t, p)), Top(t, p)))
                     return cards(p, 1, HomeOf(Top(t, p)));
             return std::nullopt;
         },
         "not the next card of the foundation's suit"},
        {"a run onto a foundation",
         [cards](const Table& t) -> std::optional<MoveEntry> {
             // The top two are face up, so both form a run; the expected reason shows the run is
             // refused before pile 3's suit matters.
             for (int p = 7; p <= 13; ++p) {
                 const int c = t.Pile_Count[p];
                 if (c >= 2 && FaceUp(t, t.PileList(p)[static_cast<std::size_t>(c - 1)]))
                     return cards(p, 2, 3);
             }
             return std::nullopt;
         },
         "a run onto a foundation"},
        {"a waste card under the top",
         [cards](const Table& t) -> std::optional<MoveEntry> {
             if (t.Pile_Count[2] >= 2)
                 return cards(2, 2, 7);
             return std::nullopt;
         },
         "only the top waste card is picked up"},
        {"no King into an empty column",
         [cards](const Table& t) -> std::optional<MoveEntry> {
             // An empty column and any column top that is not a King (rank 13).
             for (int q = 7; q <= 13; ++q)
                 if (t.Pile_Count[q] == 0)
                     for (int p = 7; p <= 13; ++p)
                         if (t.Pile_Count[p] > 0 && Top(t, p) % 100 != 13)
                             return cards(p, 1, q);
             return std::nullopt;
         },
         "only a King fills an empty column"},
        {"a stock turn of two at level 1",
         [](const Table& t) -> std::optional<MoveEntry> {
             // At level 1 the stock turns one card, so asking for two breaks the rule wherever two
             // remain.
             if (t.Pile_Count[1] >= 2)
                 return MoveEntry{Kind::Turn, 0, 2, 0, 0};
             return std::nullopt;
         },
         "the stock turns 1, not 2"},
        {"a stock turn of the empty stock",
         [](const Table& t) -> std::optional<MoveEntry> {
             if (t.Pile_Count[1] == 0)
                 return MoveEntry{Kind::Turn, 0, 1, 0, 0};
             return std::nullopt;
         },
         "the stock is empty"},
        {"a stock turned back while it holds cards",
         [](const Table&) {
             // Always returns a move, so it lands at move 1, when the dealt stock is full.
             return MoveEntry{Kind::Back, 0, 0, 0, 0};
         },
         "the stock is not empty"},
        {"an empty waste turned back",
         [](const Table& t) -> std::optional<MoveEntry> {
             if (t.Pile_Count[1] == 0 && t.Pile_Count[2] == 0)
                 return MoveEntry{Kind::Back, 0, 0, 0, 0};
             return std::nullopt;
         },
         "the waste is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<MoveEntry> bad;
        std::size_t at = 0;
        // The for's increment runs once more after a move is found, which the decrement below
        // undoes: found at point 0, the loop leaves at 1 and the bad move becomes move 1.
        for (; at < won.size() && !bad; ++at)
            bad = c.bad(PlayedTo(kSeed, 1, won, at));
        ASSERT_TRUE(bad) << "no place for the move in this game";
        --at;
        std::vector<MoveEntry> moves(won.begin(), won.begin() + static_cast<std::ptrdiff_t>(at));
        // The bad move takes the clock of the move before it, so the log stays readable and only
        // the rule can refuse it.
        bad->tenths = at > 0 ? moves.back().tenths : 0;
        moves.push_back(*bad);
        moves.insert(moves.end(), won.begin() + static_cast<std::ptrdiff_t>(at), won.end());
        const ReplayResult result = Replay(kSeed, 1, EncodeMoves(moves));
        // Moves are numbered from 1 in the reason, hence at + 1.
        EXPECT_EQ(result.error, "move " + std::to_string(at + 1) + ": " + c.reason);
    }
}

TEST(ReplayTest, RefusesWhatIsNoWonGameOfThisDeal)
{
    const std::vector<MoveEntry> won = WonLog(1, 1);
    ASSERT_FALSE(won.empty());
    // Copies the won log, applies one change and encodes the result.
    auto with = [&won](std::function<void(std::vector<MoveEntry>&)> change) {
        std::vector<MoveEntry> moves = won;
        change(moves);
        return EncodeMoves(moves);
    };
    const std::string text = EncodeMoves(won);
    const struct {
        const char* what;
        std::uint64_t seed;
        int level;
        std::string text;
        std::string error;
    } cases[] = {
        {"a move after the win", 1, 1, with([](auto& m) {
             // A turn at the last move's clock after the final move, refused as the move after the
             // last.
             m.push_back({Kind::Turn, 0, 1, 0, m.back().tenths});
         }),
         "move " + std::to_string(won.size() + 1) + ": a move after the win"},
        {"a game stopped short", 1, 1, with([](auto& m) { m.pop_back(); }),
         "the game is not won: not all 52 cards are home"},
        {"no move at all", 1, 1, "", "the game is not won: not all 52 cards are home"},
        {"another deal's game", 2, 1, text, ""},
        {"another level's game", 1, 3, text, ""},
        {"level 0", 1, 0, text, "no such level: 0"},
        {"level 4", 1, 4, text, "no such level: 4"},
        {"a move onto the waste", 1, 1, with([](auto& m) {
             // No entry moves onto the waste or off a foundation, so the encoder writes text that
             // is refused whole and the replay reports an unreadable log, not a move.
             m[3] = {Kind::Cards, 7, 1, 2, m[3].tenths};
         }),
         "the move log is not readable"},
        {"a move from a foundation", 1, 1, with([](auto& m) {
             m[3] = {Kind::Cards, 3, 1, 7, m[3].tenths};
         }),
         "the move log is not readable"},
        {"a clock going back", 1, 1, with([](auto& m) { m[5].tenths = m[4].tenths - 1; }),
         "the move log is not readable"},
        {"a clock below 0", 1, 1, with([](auto& m) { m[0].tenths = -1; }),
         "the move log is not readable"},
        {"a clock past a day", 1, 1, with([](auto& m) { m.back().tenths = kMaxTenths + 1; }),
         "the move log is not readable"},
        {"garbage", 1, 1, "<script>", "the move log is not readable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReplayResult result = Replay(c.seed, c.level, c.text);
        EXPECT_FALSE(result.ok());
        if (!c.error.empty()) {
            EXPECT_EQ(result.error, c.error);
        }
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}
