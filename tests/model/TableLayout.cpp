/*
 * Builds hand-made boards for the model tests and writes them into a Table. LayOutTable works in
 * two phases: it first checks the layout on plain vectors, and only then clears and rewrites the
 * table. The checks refuse any card named twice, deal out the unnamed cards, and test the stock
 * and column room. The writing phase places the stock, waste, foundations and columns in that
 * order, so later cards are brought in front of earlier ones. AlmostDecidedLayout builds one fixed
 * near-won board for the tests to lay out.
 */
#include "TableLayout.h"

#include "model/Table.h"

#include <algorithm>
#include <set>

Layout AlmostDecidedLayout()
{
    Layout layout;
    // Spades and clubs are home to 10, diamonds to J and hearts to Q: 43 cards, plus the nine
    // named below, make all 52.
    layout.foundations = {10, 10, 11, 12};
    layout.columns[0].up = {313, 212};
    layout.columns[1].up = {413, 112};
    layout.columns[2].up = {113};
    layout.columns[3].up = {213};
    layout.columns[4].up = {111};
    layout.columns[5].up = {211};
    layout.waste = {312};
    // With the leftovers switched off, any unnamed card would make LayOutTable refuse this board;
    // here none is unnamed.
    layout.stock_from_leftovers = false;
    return layout;
}

bool LayOutTable(Table& table, const Layout& layout)
{
    std::set<int> named;
    // Returns false on a card named a second time, and that refuses the whole layout.
    auto name = [&named](int code) { return named.insert(code).second; };
    for (const auto& column : layout.columns)
        for (int code : column.up)
            if (!name(code))
                return false;
    for (int code : layout.waste)
        if (!name(code))
            return false;
    // Foundation cards are implied from the Ace up; for example s = 2 with count 11 names codes
    // 301 to 311.
    for (int s = 0; s < 4; ++s)
        for (int rank = 1; rank <= layout.foundations[static_cast<std::size_t>(s)]; ++rank)
            if (!name((s + 1) * 100 + rank))
                return false;
    for (int code : layout.stock)
        if (!name(code))
            return false;

    // Leftovers are collected in ascending code order, suit by suit, so popping from the back
    // hands out the highest codes first.
    std::vector<int> leftovers;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            if (!named.count(suit * 100 + rank))
                leftovers.push_back(suit * 100 + rank);

    std::array<std::vector<int>, 7> columns;
    std::array<int, 7> extra_down{};
    for (std::size_t k = 0; k < 7; ++k) {
        for (int d = 0; d < layout.columns[k].down; ++d) {
            if (leftovers.empty())
                return false;
            columns[k].push_back(leftovers.back());
            leftovers.pop_back();
        }
        // Face-up cards go on top of the face-down ones; every column vector is bottom first.
        columns[k].insert(columns[k].end(), layout.columns[k].up.begin(),
                          layout.columns[k].up.end());
    }
    std::vector<int> stock = layout.stock;
    if (layout.stock_from_leftovers) {
        // What the stock has no room for lies face down under the non-empty columns.
        const std::size_t room = 24 - std::min<std::size_t>(24, stock.size() + layout.waste.size());
        for (int k = 7; k >= 1 && leftovers.size() > room; --k) {
            auto& cards = columns[static_cast<std::size_t>(k - 1)];
            // Column k is pile k + 6; slot 0 of a pile list holds no card, so the room is the size
            // minus one.
            const std::size_t capacity = table.PileList(k + 6).size() - 1;
            // Extras go under the existing cards, so empty columns stay empty; extra_down counts
            // them so they are drawn face down.
            while (!cards.empty() && cards.size() < capacity && leftovers.size() > room) {
                cards.insert(cards.begin(), leftovers.back());
                leftovers.pop_back();
                ++extra_down[static_cast<std::size_t>(k - 1)];
            }
        }
        // The remaining leftovers lie above any named stock cards.
        stock.insert(stock.end(), leftovers.begin(), leftovers.end());
    } else if (!leftovers.empty()) {
        return false;
    }
    if (stock.size() + layout.waste.size() > 24)
        return false;
    for (std::size_t k = 0; k < 7; ++k)
        if (columns[k].size() > table.PileList(static_cast<int>(k) + 7).size() - 1)
            return false;

    // Every check has passed before this point, so a refused layout leaves the table untouched.
    for (int p = 1; p <= 13; ++p) {
        auto list = table.PileList(p);
        std::fill(list.begin(), list.end(), std::int16_t{0});
    }
    table.Drag_Source = 0;
    table.ClearDrag();
    table.Slot_X = kSlotX;

    auto face = [&table](int code, bool up) {
        const int pic = PictureOf(code);
        table.TurnCard(pic, up);
        table.ShowCard(pic, true);
        table.EnableCard(pic, up);
        return pic;
    };

    // The markers come to the front first, so every card brought forward afterwards lies above
    // them.
    for (int i = 0; i <= 11; ++i)
        table.MarkerToFront(i);

    // Stock: a fan of backs, only the top one answering.
    table.Pile_Count[1] = static_cast<std::int16_t>(stock.size());
    for (std::size_t i = 0; i < stock.size(); ++i) {
        table.Stock_List[i + 1] = static_cast<std::int16_t>(stock[i]);
        const int pic = face(stock[i], false);
        table.MoveCard(pic, 400.0f + 30.0f * static_cast<float>(i), 400.0f);
        table.EnableCard(pic, i + 1 == stock.size());
        table.CardToFront(pic);
    }
    // The slot sits on the last fanned card; with an empty stock this gives 370.
    table.Slot_X[1] = static_cast<std::int16_t>(400 + 30 * (static_cast<int>(stock.size()) - 1));
    table.Slot_Y[1] = 400;
    table.EnableMarker(0, stock.empty());

    table.Pile_Count[2] = static_cast<std::int16_t>(layout.waste.size());
    table.Slot_Y[2] = 400;
    for (std::size_t i = 0; i < layout.waste.size(); ++i) {
        table.Waste_List[i + 1] = static_cast<std::int16_t>(layout.waste[i]);
        const int pic = face(layout.waste[i], true);
        table.MoveCard(pic, 2800, 400);
        table.CardToFront(pic);
    }

    for (int s = 0; s < 4; ++s) {
        const int pile = 3 + s;
        auto list = table.PileList(pile);
        const int count = layout.foundations[static_cast<std::size_t>(s)];
        table.Pile_Count[static_cast<std::size_t>(pile)] = static_cast<std::int16_t>(count);
        table.Slot_Y[static_cast<std::size_t>(pile)] = 400;
        for (int rank = 1; rank <= count; ++rank) {
            const int code = (s + 1) * 100 + rank;
            list[static_cast<std::size_t>(rank)] = static_cast<std::int16_t>(code);
            const int pic = face(code, true);
            table.MoveCard(pic, table.Slot_X[static_cast<std::size_t>(pile)], 400);
            table.EnableCard(pic, false);
            table.CardToFront(pic);
        }
    }

    for (int k = 1; k <= 7; ++k) {
        const int pile = 6 + k;
        const auto& cards = columns[static_cast<std::size_t>(k - 1)];
        // A column's top card always lies face up.
        const int down = std::min(layout.columns[static_cast<std::size_t>(k - 1)].down +
                                      extra_down[static_cast<std::size_t>(k - 1)],
                                  static_cast<int>(cards.size()) - 1);
        auto list = table.PileList(pile);
        table.Pile_Count[static_cast<std::size_t>(pile)] = static_cast<std::int16_t>(cards.size());
        // With down = 2, the face-down cards sit at 2530 and 2560 and the face-up ones at 2590,
        // 2890, and so on.
        const int first_up_top = 2500 + 30 * (down + 1);
        table.Slot_Y[static_cast<std::size_t>(pile)] =
            static_cast<std::int16_t>(cards.empty() ? 2500 + 30 * k : first_up_top);
        for (std::size_t j = 0; j < cards.size(); ++j) {
            const int i = static_cast<int>(j) + 1;
            list[j + 1] = static_cast<std::int16_t>(cards[j]);
            const int pic = face(cards[j], i > down);
            const int top = i <= down ? 2500 + 30 * i : first_up_top + 300 * (i - down - 1);
            table.MoveCard(pic, table.Slot_X[static_cast<std::size_t>(pile)],
                           static_cast<float>(top));
            table.CardToFront(pic);
        }
    }
    return true;
}
