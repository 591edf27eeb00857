#include "model/MoveLog.h"

#include <algorithm>
#include <array>

// The text is a string of base-64 digits, A-Z a-z 0-9 - _ for 0..63. Each entry is its move
// and then the clock's advance since the entry before (the first: since 0).
//
// The move: digit 0, 1 or 2 turns 1, 2 or 3 cards; digit 3 turns the waste back; digits 4..35
// start a move of cards and one more digit follows, together v = (first - 4) * 64 + second =
// source * 256 + to * 16 + count, the source 0 for the waste and 1..7 for columns 1..7.
// Digits 36..63 start no move.
//
// The clock's advance: five bits a digit, lowest first, 32 added to every digit but the last;
// at most four digits, and no last digit 0 after others, so that each number has one spelling.
// A turn in a typical game takes two digits and a move of cards three.

namespace {

constexpr std::string_view kDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr int kBack = 3;
constexpr int kFirstCards = 4;
constexpr int kNoMove = 63;  // what an entry that cannot be written is written as
constexpr int kMore = 32;
constexpr int kMaxClockDigits = 4;
constexpr std::size_t kMaxEntryDigits = 2 + kMaxClockDigits;

constexpr std::array<std::int8_t, 256> kValue = [] {
    std::array<std::int8_t, 256> value{};
    value.fill(-1);
    for (std::size_t i = 0; i < kDigits.size(); ++i)
        value[static_cast<unsigned char>(kDigits[i])] = static_cast<std::int8_t>(i);
    return value;
}();

// The source 0..7 of a move of cards from pile 2 or 7..13; -1 for any other pile.
int SourceOf(int pile) { return pile == 2 ? 0 : pile >= 7 && pile <= 13 ? pile - 6 : -1; }

int PileOfSource(int source) { return source == 0 ? 2 : source + 6; }

bool Writable(const MoveEntry& m)
{
    switch (m.kind) {
    case MoveEntry::Kind::Turn: return m.from == 0 && m.to == 0 && m.count >= 1 && m.count <= 3;
    case MoveEntry::Kind::Back: return m.from == 0 && m.to == 0 && m.count == 0;
    case MoveEntry::Kind::Cards:
        return SourceOf(m.from) >= 0 && m.to >= 3 && m.to <= 13 && m.count >= 1 && m.count <= 13;
    }
    return false;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return at_ == text_.size(); }
    // The next digit's value; -1 at the end or for a character that is no digit.
    int Next() { return AtEnd() ? -1 : kValue[static_cast<unsigned char>(text_[at_++])]; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

std::optional<MoveEntry> ReadMove(Reader& in)
{
    const int first = in.Next();
    if (first < 0)
        return std::nullopt;
    if (first < kBack)
        return MoveEntry{MoveEntry::Kind::Turn, 0, first + 1, 0, 0};
    if (first == kBack)
        return MoveEntry{MoveEntry::Kind::Back, 0, 0, 0, 0};
    if (first >= kFirstCards + 32)
        return std::nullopt;
    const int second = in.Next();
    if (second < 0)
        return std::nullopt;
    const int v = (first - kFirstCards) * 64 + second;
    const MoveEntry m{MoveEntry::Kind::Cards, PileOfSource(v >> 8), v & 15, (v >> 4) & 15, 0};
    return Writable(m) ? std::optional(m) : std::nullopt;
}

std::optional<int> ReadAdvance(Reader& in)
{
    int advance = 0;
    for (int i = 0; i < kMaxClockDigits; ++i) {
        const int digit = in.Next();
        if (digit < 0 || (i > 0 && digit == 0))
            return std::nullopt;
        advance |= (digit & (kMore - 1)) << (5 * i);
        if ((digit & kMore) == 0)
            return advance;
    }
    return std::nullopt;
}

}  // namespace

std::string EncodeMoves(std::span<const MoveEntry> moves)
{
    std::string text;
    text.reserve(moves.size() * 3 + 1);
    int clock = 0;
    for (const MoveEntry& m : moves) {
        if (!Writable(m) || m.tenths < clock || m.tenths > kMaxTenths) {
            text += kDigits[kNoMove];
            break;
        }
        switch (m.kind) {
        case MoveEntry::Kind::Turn: text += kDigits[static_cast<std::size_t>(m.count - 1)]; break;
        case MoveEntry::Kind::Back: text += kDigits[kBack]; break;
        case MoveEntry::Kind::Cards: {
            const int v = SourceOf(m.from) * 256 + m.to * 16 + m.count;
            text += kDigits[static_cast<std::size_t>(kFirstCards + v / 64)];
            text += kDigits[static_cast<std::size_t>(v % 64)];
            break;
        }
        }
        int advance = m.tenths - clock;
        clock = m.tenths;
        while (advance >= kMore) {
            text += kDigits[static_cast<std::size_t>((advance & (kMore - 1)) | kMore)];
            advance >>= 5;
        }
        text += kDigits[static_cast<std::size_t>(advance)];
    }
    return text;
}

std::optional<std::vector<MoveEntry>> DecodeMoves(std::string_view text)
{
    if (text.size() > kMaxMoves * kMaxEntryDigits)
        return std::nullopt;
    std::vector<MoveEntry> moves;
    moves.reserve(std::min(text.size() / 2, kMaxMoves));
    Reader in(text);
    int clock = 0;
    while (!in.AtEnd()) {
        if (moves.size() == kMaxMoves)
            return std::nullopt;
        std::optional<MoveEntry> m = ReadMove(in);
        if (!m)
            return std::nullopt;
        const std::optional<int> advance = ReadAdvance(in);
        if (!advance || *advance > kMaxTenths - clock)
            return std::nullopt;
        clock += *advance;
        m->tenths = clock;
        moves.push_back(*m);
    }
    return moves;
}
