#include "model/MoveLog.h"

#include "model/SeedRandom.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The move log as text: written compactly in URL-safe digits, and read back from any text
// without trusting it.

namespace {

using Kind = MoveEntry::Kind;

MoveEntry Turn(int count, int tenths) { return {Kind::Turn, 0, count, 0, tenths}; }
MoveEntry Back(int tenths) { return {Kind::Back, 0, 0, 0, tenths}; }
MoveEntry Cards(int from, int count, int to, int tenths)
{
    return {Kind::Cards, from, count, to, tenths};
}

constexpr std::string_view kDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// A game of `n` moves, a third of them stock turns, a few seconds apart.
std::vector<MoveEntry> TypicalGame(int n, std::uint64_t seed)
{
    SeedRandom random(seed);
    std::vector<MoveEntry> moves;
    int clock = 0;
    for (int i = 0; i < n; ++i) {
        clock += 5 + static_cast<int>(random() * 40.0f);
        if (i % 3 == 0)
            moves.push_back(Turn(1, clock));
        else
            moves.push_back(Cards(i % 2 == 0 ? 2 : 7 + i % 7, 1, 3 + i % 11, clock));
    }
    return moves;
}

}  // namespace

TEST(MoveLogTest, EveryKindOfEntryComesBackAsWritten)
{
    const std::vector<std::vector<MoveEntry>> logs = {
        {},
        {Turn(1, 0)},
        {Turn(1, 0), Turn(2, 0), Turn(3, 31), Back(32), Turn(3, 1055)},
        {Cards(2, 1, 3, 0), Cards(7, 13, 13, 1), Cards(13, 1, 6, 2), Cards(9, 12, 7, 3)},
        {Cards(2, 1, 13, 1023), Cards(8, 3, 12, 1024), Cards(13, 13, 3, 33791)},
        {Turn(1, kMaxTenths - 1), Back(kMaxTenths), Cards(10, 2, 11, kMaxTenths)},
        {Turn(2, 500000)},  // a large first advance
        TypicalGame(300, 1),
    };
    for (const auto& log : logs) {
        SCOPED_TRACE(testing::Message() << log.size() << " entries");
        const std::string text = EncodeMoves(log);
        EXPECT_EQ(text.find_first_not_of(kDigits), std::string::npos) << text;
        EXPECT_EQ(DecodeMoves(text), log) << text;
    }
    // The spelling itself: a turn of one card at 0, then a card from column 1 onto pile 3 at
    // 4.0 s (source 1, pile 3, one card: 305 = (8 - 4) * 64 + 49; 40 = 8 + 32 * 1).
    EXPECT_EQ(EncodeMoves(std::vector{Turn(1, 0), Cards(7, 1, 3, 40)}), "AAIxoB");
}

TEST(MoveLogTest, ATypicalWonGameTakesAboutAKilobyte)
{
    for (int n : {150, 300}) {
        const std::string text = EncodeMoves(TypicalGame(n, 7));
        EXPECT_LE(text.size(), static_cast<std::size_t>(n) * 11 / 3) << n;
        EXPECT_LE(text.size(), 1100u) << n;
    }
}

// What cannot be written faithfully is written as text that is refused as a whole.
TEST(MoveLogTest, AnEntryOutsideItsRangesIsWrittenAsARefusedLog)
{
    const std::vector<std::vector<MoveEntry>> logs = {
        {Turn(0, 0)},
        {Turn(4, 0)},
        {MoveEntry{Kind::Turn, 1, 1, 2, 0}},
        {MoveEntry{Kind::Back, 0, 1, 0, 0}},
        {Cards(1, 1, 3, 0)},
        {Cards(3, 1, 7, 0)},
        {Cards(14, 1, 7, 0)},
        {Cards(7, 0, 8, 0)},
        {Cards(7, 14, 8, 0)},
        {Cards(7, 1, 2, 0)},
        {Cards(7, 1, 14, 0)},
        {Turn(1, -1)},
        {Turn(1, 10), Turn(1, 9)},
        {Turn(1, kMaxTenths + 1)},
        {MoveEntry{static_cast<Kind>(7), 0, 1, 0, 0}},
    };
    for (const auto& log : logs) {
        const std::string text = EncodeMoves(log);
        EXPECT_EQ(DecodeMoves(text), std::nullopt) << text;
        // Also after good entries.
        std::vector<MoveEntry> longer{Turn(1, 0)};
        longer.insert(longer.end(), log.begin(), log.end());
        EXPECT_EQ(DecodeMoves(EncodeMoves(longer)), std::nullopt) << text;
    }
}

TEST(MoveLogTest, RefusesGarbageAndMalformedText)
{
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a character that is no digit", "AA=A"},
        {"a space", "A A"},
        {"a plus", "A+"},
        {"a slash", "A/"},
        {"a byte above ASCII", "A\xc3\xa9"},
        {"a NUL", std::string("A\0A", 3)},
        {"a move with no clock", "A"},
        {"a move of cards cut short", "I"},
        {"a clock whose next digit is missing", "Ag"},
        {"a clock spelt with a needless 0", "AgA"},
        {"a clock of five digits", "AggggB"},
        {"a first digit that starts no move", "kA"},
        {"the last first digit", "_A"},
        {"a move of cards onto pile 0", "EAA"},
        {"a move of no cards", "EwA"},  // source 0, pile 3, count 0
        {"a move onto pile 14", "HhA"},
        {"a clock past a day", "A___b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeMoves(c.text), std::nullopt) << c.what;
}

// Any prefix of a log is either the text of its first entries or refused, never misread.
TEST(MoveLogTest, CutTextIsRefusedOrReadsAsTheEntriesBeforeTheCut)
{
    const std::vector<MoveEntry> log = {Turn(3, 2), Cards(2, 1, 3, 2000), Back(2001),
                                        Cards(13, 12, 7, 40000), Turn(1, 40031)};
    const std::string text = EncodeMoves(log);
    std::size_t whole = 0;
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        const auto read = DecodeMoves(text.substr(0, cut));
        if (!read)
            continue;
        ASSERT_LE(read->size(), log.size());
        EXPECT_TRUE(std::equal(read->begin(), read->end(), log.begin())) << cut;
        EXPECT_EQ(EncodeMoves(*read), text.substr(0, cut));
        whole += 1;
    }
    EXPECT_EQ(whole, log.size() + 1);  // the cuts between entries, and none within them
}

TEST(MoveLogTest, ALogLongerThanTheLimitIsRefused)
{
    const std::vector<MoveEntry> limit(kMaxMoves, Turn(1, 0));
    const std::string text = EncodeMoves(limit);
    EXPECT_EQ(DecodeMoves(text)->size(), kMaxMoves);
    EXPECT_EQ(DecodeMoves(text + "AA"), std::nullopt);
    EXPECT_EQ(DecodeMoves(std::string(kMaxMoves * 6 + 1, 'A')), std::nullopt);
    EXPECT_EQ(DecodeMoves(std::string(1 << 20, 'A')), std::nullopt);
}

// Random text over the digits: never a crash, and what is read writes back to the same text,
// so one log has one spelling.
TEST(MoveLogTest, RandomTextIsReadOnlyAsItsOneSpelling)
{
    SeedRandom random(42);
    int read = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text(static_cast<std::size_t>(random() * 24.0f), 'A');
        for (char& c : text)
            c = kDigits[static_cast<std::size_t>(random() * 64.0f)];
        const auto moves = DecodeMoves(text);
        if (moves) {
            ++read;
            ASSERT_EQ(EncodeMoves(*moves), text);
        }
    }
    EXPECT_GT(read, 100);  // the test reached the reading of real entries
}
