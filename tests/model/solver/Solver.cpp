/*
 * Finds a won line of play for a dealt game, for use by the tests. The constructor copies the
 * dealt Table into the Search's own vectors. Run then walks the tree with an explicit stack: each
 * frame holds the candidate Steps of one position, Do applies a step and Undo reverses it, and the
 * path keeps one entry for each applied step. Every new position is hashed into Seen, and the run
 * ends on a win or when Seen exceeds the position limit. SolveDeal deals a fresh Table for each
 * seed, and FirstWonDeals calls it seed after seed.
 */
#include "Solver.h"

#include "model/Table.h"

#include <algorithm>
#include <array>

// A depth-first search over positions of its own (cards 0..51, suit * 13 + rank - 1), with a
// set of the positions seen. Cards that no card can still need as a target go home at once;
// otherwise moves are tried roughly best first: onto the foundations, those that turn a card
// up, from the waste, the rest, and the stock last.

namespace {

using Card = std::int8_t;

// A card index is suit * 13 + rank - 1; for example, 24 is suit 1 with rank 12.
int SuitOf(int card) { return card / 13; }  // 0 spades, 1 clubs, 2 diamonds, 3 hearts
int RankOf(int card) { return card % 13 + 1; }
bool IsRed(int card) { return SuitOf(card) >= 2; }
// Card 8 (suit 0, rank 9) fits onto card 35 (suit 2, rank 10): the colours differ and the ranks
// step by one.
bool Fits(int card, int onto)
{
    return IsRed(card) != IsRed(onto) && RankOf(onto) == RankOf(card) + 1;
}

// Pile numbers match the table's: 2 is the waste, 3..6 are the foundations by suit, and 7..13 are
// the columns.
constexpr int kWaste = 2;
constexpr int kFirstHome = 3;
constexpr int kFirstColumn = 7;

// A MoveEntry without its clock; Run copies each step into the path with a clock of 0.
struct Step {
    MoveEntry::Kind kind = MoveEntry::Kind::Turn;
    int from = 0;  // Cards: 2 or 7..13
    int count = 0;
    int to = 0;  // Cards: 3..13
};

// Spreads every input bit over the whole word, so the per-column sums and the final xor in Hash do
// not cancel out.
std::uint64_t Mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The hashes of the positions seen: open addressing in one flat table, kept at most half full.
class Seen {
public:
    // True when `hash` is new.
    bool Insert(std::uint64_t hash)
    {
        // A real hash of 0 is therefore stored as 1, the same as a real hash of 1.
        if (hash == 0)
            hash = 1;  // 0 marks a free slot
        // The table grows before it would pass half full: with 65536 slots, the insert that would
        // make size 32769 doubles it first.
        if (2 * (size_ + 1) > slots_.size())
            Grow();
        if (!Place(slots_, hash))
            return false;
        ++size_;
        return true;
    }
    std::size_t Size() const { return size_; }

private:
    static bool Place(std::vector<std::uint64_t>& slots, std::uint64_t hash)
    {
        // The mask only works because the size is always a power of two: 1 << 16 to start, then
        // doubled.
        const std::size_t mask = slots.size() - 1;
        // Linear probing always ends, since at least half of the slots stay free.
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            if (slots[i] == hash)
                return false;
            if (slots[i] == 0) {
                slots[i] = hash;
                return true;
            }
        }
    }
    void Grow()
    {
        // Rehashes every stored hash into twice the slots; no duplicates exist, so Place always
        // succeeds here.
        std::vector<std::uint64_t> bigger(slots_.empty() ? 1 << 16 : slots_.size() * 2);
        for (std::uint64_t hash : slots_)
            if (hash != 0)
                Place(bigger, hash);
        slots_.swap(bigger);
    }

    std::vector<std::uint64_t> slots_;
    std::size_t size_ = 0;
};

class Search {
public:
    Search(const Table& dealt, int level, std::size_t max_positions)
        : level_(level), max_positions_(max_positions)
    {
        auto card = [](int code) {
            // Turns a table code (suit 1..4 times 100 plus the rank) into an index; for example,
            // 413 becomes 3 * 13 + 12 = 51.
            return static_cast<Card>((code / 100 - 1) * 13 + code % 100 - 1);
        };
        for (int i = 1; i <= dealt.Pile_Count[1]; ++i)
            stock_.push_back(card(dealt.Stock_List[static_cast<std::size_t>(i)]));
        for (std::size_t k = 0; k < 7; ++k) {
            const auto list = dealt.PileList(kFirstColumn + static_cast<int>(k));
            const int count = dealt.Pile_Count[kFirstColumn + k];
            for (int i = 1; i <= count; ++i)
                columns_[k].push_back(card(list[static_cast<std::size_t>(i)]));
            // Every card but the top counts as face down, as the deal leaves them.
            down_[k] = count - 1;
            capacity_[k] = static_cast<int>(list.size()) - 1;
        }
    }

    // Frame.next indexes the next step to try, applied tells whether steps[next - 1] is on the
    // board, and turned_up is what Do returned for it.
    std::optional<std::vector<MoveEntry>> Run()
    {
        struct Frame {
            std::vector<Step> steps;
            std::size_t next = 0;
            bool applied = false;
            bool turned_up = false;
        };
        std::vector<Frame> stack;
        std::vector<MoveEntry> path;
        seen_.Insert(Hash());
        stack.push_back({Steps()});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            // Coming back to a frame, whether its child is exhausted or its position was already
            // seen, first takes back the step it last applied.
            if (frame.applied) {
                Undo(frame.steps[frame.next - 1], frame.turned_up);
                path.pop_back();
                frame.applied = false;
            }
            // Popping an exhausted frame leaves its parent's step applied; the next pass undoes
            // it.
            if (frame.next == frame.steps.size()) {
                stack.pop_back();
                continue;
            }
            const Step step = frame.steps[frame.next++];
            path.push_back({step.kind, step.from, step.count, step.to, 0});
            frame.turned_up = Do(step);
            frame.applied = true;
            // The win is checked before the seen-set, so the path is returned at once, every clock
            // still 0.
            if (Won())
                return path;
            // For a repeated position the step stays applied, and the next pass undoes it.
            if (!seen_.Insert(Hash()))
                continue;
            // The limit counts distinct positions, the starting one included.
            if (seen_.Size() > max_positions_)
                return std::nullopt;
            stack.push_back({Steps()});
        }
        return std::nullopt;
    }

private:
    bool Won() const
    {
        return std::all_of(home_.begin(), home_.end(), [](int n) { return n == 13; });
    }

    bool Homeable(int card) const
    {
        return home_[static_cast<std::size_t>(SuitOf(card))] == RankOf(card) - 1;
    }

    // No card left out can need this one to lie on: both lower cards of the other colour are home.
    bool SafeHome(int card) const
    {
        if (RankOf(card) <= 2)
            return true;
        // For a red card, index 0 is spades and clubs follow; a black card checks diamonds and
        // hearts. For example, the 5♥ is safe once spades and clubs each have 4 home.
        const std::size_t other = IsRed(card) ? 0 : 2;
        return home_[other] >= RankOf(card) - 1 && home_[other + 1] >= RankOf(card) - 1;
    }

    // Only the waste and the columns are reached here; the stock and the foundations are changed
    // directly.
    std::vector<Card>& Pile(int pile)
    {
        return pile == kWaste ? waste_ : columns_[static_cast<std::size_t>(pile - kFirstColumn)];
    }

    void AddOntoColumns(std::vector<Step>& steps, int from, int count, int card) const
    {
        for (std::size_t k = 0; k < 7; ++k) {
            const int to = kFirstColumn + static_cast<int>(k);
            const auto& column = columns_[k];
            if (to == from || static_cast<int>(column.size()) + count > capacity_[k])
                continue;
            // The card is the lowest of the moved cards. An empty column takes only a King.
            if (column.empty() ? RankOf(card) == 13 : Fits(card, column.back()))
                steps.push_back({MoveEntry::Kind::Cards, from, count, to});
        }
    }

    // Steps are tried in the order they are pushed.
    std::vector<Step> Steps() const
    {
        std::vector<Step> steps;
        // Home: a safe card alone, since nothing is lost by it; else every card that fits.
        auto home_step = [](int from, int card) {
            return Step{MoveEntry::Kind::Cards, from, 1, kFirstHome + SuitOf(card)};
        };
        for (int k = 0; k < 7; ++k) {
            const auto& column = columns_[static_cast<std::size_t>(k)];
            // One safe card home is returned as the only step, so that position is never branched.
            if (!column.empty() && Homeable(column.back()) && SafeHome(column.back()))
                return {home_step(kFirstColumn + k, column.back())};
        }
        if (!waste_.empty() && Homeable(waste_.back()) && SafeHome(waste_.back()))
            return {home_step(kWaste, waste_.back())};
        for (int k = 0; k < 7; ++k) {
            const auto& column = columns_[static_cast<std::size_t>(k)];
            if (!column.empty() && Homeable(column.back()))
                steps.push_back(home_step(kFirstColumn + k, column.back()));
        }
        if (!waste_.empty() && Homeable(waste_.back()))
            steps.push_back(home_step(kWaste, waste_.back()));

        // Whole face-up runs that turn a card up, the deepest first.
        std::array<int, 7> order{0, 1, 2, 3, 4, 5, 6};
        // The most face-down cards come first; stable_sort keeps ties in column order.
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            return down_[static_cast<std::size_t>(a)] > down_[static_cast<std::size_t>(b)];
        });
        for (int k : order) {
            const auto& column = columns_[static_cast<std::size_t>(k)];
            const int down = down_[static_cast<std::size_t>(k)];
            // The whole face-up run starts at column[down]: 3 face-down cards in a column of 5
            // move 2 cards.
            if (down > 0)
                AddOntoColumns(steps, kFirstColumn + k, static_cast<int>(column.size()) - down,
                               column[static_cast<std::size_t>(down)]);
        }
        if (!waste_.empty())
            AddOntoColumns(steps, kWaste, 1, waste_.back());
        // A whole column moved away (the room is for a King), and a part of a run moved off a
        // card that then goes home.
        for (int k = 0; k < 7; ++k) {
            const auto& column = columns_[static_cast<std::size_t>(k)];
            const int down = down_[static_cast<std::size_t>(k)];
            const int size = static_cast<int>(column.size());
            // Moving all of a column that has no face-down cards empties it; a King at its bottom
            // would gain nothing from the move.
            if (down == 0 && size > 0 && RankOf(column.front()) != 13)
                AddOntoColumns(steps, kFirstColumn + k, size, column.front());
            // Moving size - i cards from column[i] leaves column[i - 1] on top, and only when that
            // card can go home.
            for (int i = down + 1; i < size; ++i)
                if (Homeable(column[static_cast<std::size_t>(i - 1)]))
                    AddOntoColumns(steps, kFirstColumn + k, size - i,
                                   column[static_cast<std::size_t>(i)]);
        }
        // At level 3 with 2 cards left, the turn takes 2.
        if (!stock_.empty())
            steps.push_back(
                {MoveEntry::Kind::Turn, 0, std::min(level_, static_cast<int>(stock_.size())), 0});
        else if (!waste_.empty())
            steps.push_back({MoveEntry::Kind::Back, 0, 0, 0});
        return steps;
    }

    // Makes the step; true when it turned a column's card up.
    bool Do(const Step& step)
    {
        switch (step.kind) {
        case MoveEntry::Kind::Turn:
            for (int i = 0; i < step.count; ++i) {
                // Cards move one at a time from the stock's top to the waste's top.
                waste_.push_back(stock_.back());
                stock_.pop_back();
            }
            return false;
        case MoveEntry::Kind::Back:
            // The stock's new top is the waste's bottom card.
            stock_.assign(waste_.rbegin(), waste_.rend());
            waste_.clear();
            return false;
        case MoveEntry::Kind::Cards: break;
        }
        auto& source = Pile(step.from);
        const auto first = source.end() - step.count;
        // A foundation keeps only its count; the card is implied by its suit and rank.
        if (step.to < kFirstColumn)
            ++home_[static_cast<std::size_t>(step.to - kFirstHome)];
        else
            Pile(step.to).insert(Pile(step.to).end(), first, source.end());
        source.erase(first, source.end());
        if (step.from < kFirstColumn)
            return false;
        int& down = down_[static_cast<std::size_t>(step.from - kFirstColumn)];
        // With down 2 and 3 cards, moving 1 leaves 2 == down: the new top was face down, so it
        // turns up.
        if (down > 0 && static_cast<int>(source.size()) == down) {
            --down;
            return true;
        }
        return false;
    }

    void Undo(const Step& step, bool turned_up)
    {
        switch (step.kind) {
        case MoveEntry::Kind::Turn:
            for (int i = 0; i < step.count; ++i) {
                stock_.push_back(waste_.back());
                waste_.pop_back();
            }
            return;
        case MoveEntry::Kind::Back:
            waste_.assign(stock_.rbegin(), stock_.rend());
            stock_.clear();
            return;
        case MoveEntry::Kind::Cards: break;
        }
        auto& source = Pile(step.from);
        // This restores the face-down count before the card returns on top.
        if (turned_up)
            ++down_[static_cast<std::size_t>(step.from - kFirstColumn)];
        if (step.to < kFirstColumn) {
            const int suit = step.to - kFirstHome;
            // The postfix decrement yields the count before the undo, which is the rank of the
            // card that went home.
            const int rank = home_[static_cast<std::size_t>(suit)]--;
            source.push_back(static_cast<Card>(suit * 13 + rank - 1));
            return;
        }
        auto& target = Pile(step.to);
        const auto first = target.end() - step.count;
        source.insert(source.end(), first, target.end());
        target.erase(first, target.end());
    }

    // The columns count in any order: two positions that differ only by that are one.
    std::uint64_t Hash() const
    {
        auto add = [](std::uint64_t h, Card card) {
            // Uses card + 1 so that card 0 still changes the hash.
            return (h ^ static_cast<std::uint64_t>(card + 1)) * 0x100000001B3ULL;
        };
        // The column hashes are added, so swapping two columns gives the same hash.
        std::uint64_t columns = 0;
        for (std::size_t k = 0; k < 7; ++k) {
            // Seeding with the face-down count keeps apart the same cards with a different
            // face-down split.
            std::uint64_t h = static_cast<std::uint64_t>(down_[k]) + 1;
            for (Card card : columns_[k])
                h = add(h, card);
            columns += Mix(h);
        }
        // Starting from the stock size tells apart the same card order split differently between
        // stock and waste.
        std::uint64_t talon = static_cast<std::uint64_t>(stock_.size()) + 0x51;
        for (Card card : stock_)
            talon = add(talon, card);
        for (Card card : waste_)
            talon = add(talon, card);
        std::uint64_t home = 0;
        for (int n : home_)
            home = home * 16 + static_cast<std::uint64_t>(n);
        return columns ^ Mix(talon) ^ Mix(home + 0x9E3779B97F4A7C15ULL);
    }

    int level_;
    std::size_t max_positions_;
    // Each column is bottom first; down_ is its face-down count and capacity_ its room taken from
    // the table.
    std::array<std::vector<Card>, 7> columns_;
    std::array<int, 7> down_{};
    std::array<int, 7> capacity_{};
    // Cards home per suit, in the suit order of SuitOf.
    std::array<int, 4> home_{};
    std::vector<Card> stock_;  // bottom first
    std::vector<Card> waste_;  // bottom first
    Seen seen_;
};

}  // namespace

std::optional<std::vector<MoveEntry>> SolveDeal(std::uint64_t seed, int level,
                                                std::size_t max_positions)
{
    // Levels outside 1..3 give nothing, before any deal is made.
    if (level < 1 || level > 3)
        return std::nullopt;
    Table table;
    table.Level = static_cast<std::int16_t>(level);
    table.Deal(seed);
    return Search(table, level, max_positions).Run();
}

std::vector<WonDeal> FirstWonDeals(int level, std::size_t count, std::size_t max_positions)
{
    std::vector<WonDeal> deals;
    // Each seed is solved on its own table; the loop stops at count wins or after seed 200.
    for (std::uint64_t seed = 1; deals.size() < count && seed <= 200; ++seed) {
        if (auto moves = SolveDeal(seed, level, max_positions))
            deals.push_back({seed, std::move(*moves)});
    }
    return deals;
}
