/*
 * Plays whole seeded deals to a win by mouse. The form's table is read into a local Board model, a
 * depth-first solver finds a winning list of steps on that model, and each step is played with
 * simulated presses and then applied to the model. After every move the form's piles must match
 * the model's Key and foundation counts until the form starts finishing by itself. Finish ticks
 * are then fired by hand, and the test checks the victory dialog, the stopped clock and the
 * caption. Card codes are suit*100+rank, with suits 1..4 and ranks 1..13.
 */
#include "PlayFixture.h"

#include <functional>
#include <unordered_set>

// A whole game won from a seeded deal with the mouse alone. A small solver finds the
// moves on its own model of the table; every move is then played with real presses,
// pointer moves and releases, and the table must follow the model move by move.
namespace {

struct Board {
    std::array<std::vector<int>, 7> columns;  // bottom first
    std::array<int, 7> down{};                // face-down cards at the bottom
    std::vector<int> stock, waste;            // bottom first
    std::array<int, 4> home{};                // cards on each suit's foundation
    int level = 1;                            // cards turned per right click

    // Packs the table into a string for the solver's seen set. Each column gives its face-down
    // count and then each card as suit*16+rank, e.g. 413 becomes 77, with '/' between piles.
    // Foundations and level are left out: level stays fixed, and each suit's home count follows
    // from which cards remain elsewhere.
    std::string Key() const
    {
        std::string key;
        for (std::size_t k = 0; k < 7; ++k) {
            key += static_cast<char>(down[k]);
            for (int c : columns[k])
                key += static_cast<char>(c / 100 * 16 + c % 100);
            key += '/';
        }
        for (int c : stock)
            key += static_cast<char>(c / 100 * 16 + c % 100);
        key += '/';
        for (int c : waste)
            key += static_cast<char>(c / 100 * 16 + c % 100);
        return key;
    }
};

enum class Kind { Turn, TurnBack, WasteHome, WasteToColumn, ColumnHome, ColumnToColumn };

struct Step {
    Kind kind;
    int from = 0;  // column 0..6
    int pos = 0;   // index of the grabbed card in its column
    int to = 0;    // column 0..6, or suit 0..3
};

// Suits 1 and 2 count as black, suits 3 and 4 as red.
bool Black(int code) { return code / 100 <= 2; }
int Rank(int code) { return code % 100; }

// An empty column takes only a King; otherwise the card must be of the other colour and one rank
// below the top, e.g. 108 fits on 409 but not on 109.
bool Fits(const std::vector<int>& column, int code)
{
    if (column.empty())
        return Rank(code) == 13;
    const int top = column.back();
    return Black(top) != Black(code) && Rank(top) - Rank(code) == 1;
}

// A card goes home when its suit's foundation holds exactly one rank less, e.g. 302 needs home[2]
// == 1.
bool GoesHome(const Board& t, int code) { return t.home[code / 100 - 1] + 1 == Rank(code); }

// Lists moves in the order the depth-first search tries them: moves home first, then column moves,
// then waste to column, and the stock turn or turn back last.
std::vector<Step> Options(const Board& t)
{
    std::vector<Step> steps;
    for (int k = 0; k < 7; ++k)
        if (!t.columns[k].empty() && GoesHome(t, t.columns[k].back()))
            steps.push_back({Kind::ColumnHome, k, 0, t.columns[k].back() / 100 - 1});
    if (!t.waste.empty() && GoesHome(t, t.waste.back()))
        steps.push_back({Kind::WasteHome, 0, 0, t.waste.back() / 100 - 1});
    for (int k = 0; k < 7; ++k) {
        const auto& column = t.columns[k];
        // Only face-up positions, from down[k] upward, can be grabbed, and the grabbed card
        // carries everything above it.
        for (int i = t.down[k]; i < static_cast<int>(column.size()); ++i) {
            const bool whole = i == t.down[k];
            const int code = column[static_cast<std::size_t>(i)];
            if (whole && i == 0 && Rank(code) == 13)
                continue;  // a King from one empty column to another gains nothing
            if (!whole && !GoesHome(t, column[static_cast<std::size_t>(i - 1)]))
                continue;  // split a run only to free the card under it for home
            for (int to = 0; to < 7; ++to)
                if (to != k && Fits(t.columns[to], code))
                    steps.push_back({Kind::ColumnToColumn, k, i, to});
        }
    }
    if (!t.waste.empty())
        for (int to = 0; to < 7; ++to)
            if (Fits(t.columns[to], t.waste.back()))
                steps.push_back({Kind::WasteToColumn, 0, 0, to});
    // Turning back is offered only once the stock is empty, as a single step.
    if (!t.stock.empty())
        steps.push_back({Kind::Turn});
    else if (!t.waste.empty())
        steps.push_back({Kind::TurnBack});
    return steps;
}

// Changes the model the way the form is expected to change. settle turns up a column's last
// face-down card once every card above it has left, which is when down equals size.
void Apply(Board& t, const Step& s)
{
    auto settle = [&t](int k) {
        if (t.down[k] > 0 && t.down[k] == static_cast<int>(t.columns[k].size()))
            --t.down[k];
    };
    switch (s.kind) {
    case Kind::Turn:
        // Moves up to level cards from the stock's end onto the waste, so at level 3 the third
        // card turned ends on top.
        for (int n = 0; n < t.level && !t.stock.empty(); ++n) {
            t.waste.push_back(t.stock.back());
            t.stock.pop_back();
        }
        break;
    case Kind::TurnBack:
        // The reversed waste becomes the stock, so the waste's bottom card becomes the new stock
        // top.
        t.stock.assign(t.waste.rbegin(), t.waste.rend());
        t.waste.clear();
        break;
    case Kind::WasteHome:
        ++t.home[s.to];
        t.waste.pop_back();
        break;
    case Kind::WasteToColumn:
        t.columns[s.to].push_back(t.waste.back());
        t.waste.pop_back();
        break;
    case Kind::ColumnHome:
        ++t.home[s.to];
        t.columns[s.from].pop_back();
        settle(s.from);
        break;
    case Kind::ColumnToColumn: {
        auto& from = t.columns[s.from];
        t.columns[s.to].insert(t.columns[s.to].end(), from.begin() + s.pos, from.end());
        // Cuts the column at the grabbed position, e.g. pos 2 in a five-card column moves three
        // cards and keeps two.
        from.resize(static_cast<std::size_t>(s.pos));
        settle(s.from);
        break;
    }
    }
}

bool Won(const Board& t) { return t.home == std::array<int, 4>{13, 13, 13, 13}; }

// Depth-first search with a memory of the tables seen; empty when no win is found.
std::vector<Step> Solve(const Board& start, std::size_t budget = 400000)
{
    std::unordered_set<std::string> seen;
    std::vector<Step> path;
    // path holds the steps of the branch being explored; it is returned only when a branch reaches
    // a win.
    std::function<bool(const Board&)> search = [&](const Board& t) {
        if (Won(t))
            return true;
        // A table seen before ends its branch, and once more than budget tables have been stored
        // every new branch ends too, so a hopeless deal returns empty.
        if (seen.size() > budget || !seen.insert(t.Key()).second)
            return false;
        for (const Step& s : Options(t)) {
            Board next = t;
            Apply(next, s);
            path.push_back(s);
            if (search(next))
                return true;
            path.pop_back();
        }
        return false;
    };
    return search(start) ? path : std::vector<Step>{};
}

}  // namespace

class WonGameTest : public PlayFixture {
protected:
    // Time is stepped by hand: the clock stands still, and finishing goes as fast as asked.
    WonGameTest() { tick_source = &ticks; }

    // Rebuilds the model from the form: columns from piles 7..13, stock from pile 1, waste from
    // pile 2 and foundations from piles 3..6, each list read from index 1. A column card is
    // counted as face-down when its picture's cache key equals that of ImgCards(0).
    Board Read()
    {
        Board t;
        t.level = form->Level;
        for (int k = 0; k < 7; ++k) {
            auto list = form->PileList(7 + k);
            for (int i = 1; i <= form->Pile_Count[7 + k]; ++i) {
                const int code = list[static_cast<std::size_t>(i)];
                t.columns[k].push_back(code);
                if (Card(code).Picture().cacheKey() == form->ImgCards(0).Picture().cacheKey())
                    ++t.down[k];
            }
        }
        for (int i = 1; i <= form->Pile_Count[1]; ++i)
            t.stock.push_back(form->Stock_List[static_cast<std::size_t>(i)]);
        for (int i = 1; i <= form->Pile_Count[2]; ++i)
            t.waste.push_back(form->Waste_List[static_cast<std::size_t>(i)]);
        for (int s = 0; s < 4; ++s)
            t.home[s] = form->Pile_Count[3 + s];
        return t;
    }

    // Turns one step into a mouse action. t must be the model from before Apply, because a
    // ColumnToColumn step names its card by position in t's column. Drops on a column aim 200
    // below its slot y.
    void Play(const Board& t, const Step& s)
    {
        switch (s.kind) {
        case Kind::Turn: RightClick(Card(TopOf(1))); break;
        case Kind::TurnBack: RightClick(form->PicInterface(0)); break;
        case Kind::WasteHome:
            DragTo(TopOf(2), form->Slot_X[3 + s.to], form->Slot_Y[3 + s.to]);
            break;
        case Kind::ColumnHome:
            DragTo(TopOf(7 + s.from), form->Slot_X[3 + s.to], form->Slot_Y[3 + s.to]);
            break;
        case Kind::WasteToColumn:
            DragTo(TopOf(2), form->Slot_X[7 + s.to], form->Slot_Y[7 + s.to] + 200);
            break;
        case Kind::ColumnToColumn:
            DragTo(t.columns[s.from][static_cast<std::size_t>(s.pos)], form->Slot_X[7 + s.to],
                   form->Slot_Y[7 + s.to] + 200);
            break;
        }
    }

    // Counts the dialogs with the victory title, so a second victory dialog would show as 2.
    int Victories() const
    {
        int n = 0;
        for (const auto& message : dialogs.messages)
            n += message.title == QStringLiteral("Перемога!") ? 1 : 0;
        return n;
    }
};

TEST_F(WonGameTest, SeededDealsAreWonWithTheMouseAlone)
{
    StartPlay();
    for (const auto& [seed, level] : {std::pair{5u, 1}, std::pair{8u, 3}}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", level " << level);
        dialogs.messages.clear();
        Deal(seed, level);
        Board table = Read();
        // Solve works on the model alone; an empty result fails the deal before any move is
        // played.
        const std::vector<Step> steps = Solve(table);
        ASSERT_FALSE(steps.empty()) << "no win found for this deal";

        // Once nothing is hidden the game finishes by itself, a frame per tick.
        for (std::size_t n = 0; n < steps.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "move " << n + 1 << " of " << steps.size());
            ASSERT_TRUE(form->Timer1.Enabled());
            ASSERT_EQ(Victories(), 0);
            // Play reads the card to grab from table, so it has to run before Apply changes table.
            Play(table, steps[n]);
            Apply(table, steps[n]);
            // Once the form finishes by itself, its piles no longer follow the model move by move,
            // so the comparisons stop.
            if (form->Finishing())
                break;
            ASSERT_EQ(form->Check_Invariants(), "");
            ASSERT_EQ(Read().Key(), table.Key());
            ASSERT_EQ(Read().home, table.home);
            if (n + 1 < steps.size()) {
                ExpectBoardSettled();
                ASSERT_FALSE(HasFailure());
            }
        }

        if (form->Finishing()) {
            // Finishing must have begun with both the stock and the waste empty.
            EXPECT_EQ(form->Pile_Count[1] + form->Pile_Count[2], 0);
            // Fires finish_run at most kFinishFrames times per card for 52 cards and stops as soon
            // as the victory dialog appears; each fire must find the timer running.
            for (int frame = 0; frame < 52 * Form1::kFinishFrames && Victories() == 0; ++frame)
                ASSERT_TRUE(ticks.Fire(form->finish_run));
            EXPECT_FALSE(form->Finishing());
        }
        for (int p = 3; p <= 6; ++p)
            EXPECT_EQ(form->Pile_Count[p], 13);
        EXPECT_FALSE(form->Timer1.Enabled());
        EXPECT_EQ(Victories(), 1);
        const QString caption = form->Caption();
        EXPECT_TRUE(
            caption.startsWith(QStringLiteral("Tavernix (Anonymous, %1 card(s), ").arg(level)))
            << caption.toStdString();
        // After the win, neither the clock nor the finish run may fire again, and no second
        // victory dialog may appear.
        EXPECT_FALSE(ticks.Fire(form->Timer1)) << "the clock stopped";
        EXPECT_FALSE(ticks.Fire(form->finish_run));
        EXPECT_EQ(Victories(), 1);
        form->Timer2.SetEnabled(false);  // as a new game from the menu does
    }
}
