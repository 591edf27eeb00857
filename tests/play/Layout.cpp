/*
 * Builds a board position from a Layout straight into Form1's pile lists, counts, slots and card
 * boxes. It first claims every named card once and fails on a repeat. It then takes hidden cards
 * from the unnamed ones, can push a surplus under the columns and into the stock, and checks the
 * sizes. Every check runs before the form is touched, so a false return leaves the form as it was.
 * After that it clears the piles and lays stock, waste, foundations and columns in that order,
 * raising each box as it goes so later cards stack above earlier ones.
 */
#include "Layout.h"

#include "board/Form1.h"

#include <algorithm>
#include <set>

namespace {

// Picture index 1 to 52, in suit blocks of 13. For example, 305 gives 2 × 13 + 5 = 31.
int PictureOf(int code) { return (code / 100 - 1) * 13 + code % 100; }

}  // namespace

bool Lay_Out(Form1& form, const Layout& layout)
{
    std::set<int> named;
    // insert reports false on a repeat, and any repeat fails the whole layout.
    auto name = [&named](int code) { return named.insert(code).second; };
    for (const auto& column : layout.columns)
        for (int code : column.up)
            if (!name(code))
                return false;
    for (int code : layout.waste)
        if (!name(code))
            return false;
    // A foundation count n claims ranks 1 to n of suit s + 1, matching how the foundation is laid
    // below.
    for (int s = 0; s < 4; ++s)
        for (int rank = 1; rank <= layout.foundations[static_cast<std::size_t>(s)]; ++rank)
            if (!name((s + 1) * 100 + rank))
                return false;
    for (int code : layout.stock)
        if (!name(code))
            return false;

    // Unnamed cards in ascending code order. Hidden cards are taken from the back, so the highest
    // unnamed codes go down first.
    std::vector<int> leftovers;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            if (!named.count(suit * 100 + rank))
                leftovers.push_back(suit * 100 + rank);

    std::array<std::vector<int>, 7> columns;
    std::array<int, 7> extra_down{};
    for (std::size_t k = 0; k < 7; ++k) {
        // Hidden cards come before the face-up ones in each column's list.
        for (int d = 0; d < layout.columns[k].down; ++d) {
            if (leftovers.empty())
                return false;
            columns[k].push_back(leftovers.back());
            leftovers.pop_back();
        }
        columns[k].insert(columns[k].end(), layout.columns[k].up.begin(),
                          layout.columns[k].up.end());
    }
    std::vector<int> stock = layout.stock;
    if (layout.stockFromLeftovers) {
        // What the stock has no room for lies face down under the non-empty columns.
        const std::size_t room = 24 - std::min<std::size_t>(24, stock.size() + layout.waste.size());
        // Columns are filled from 7 down to 1, only when non-empty, and up to one less than the
        // list length, since entry 0 holds no card.
        for (int k = 7; k >= 1 && leftovers.size() > room; --k) {
            auto& cards = columns[static_cast<std::size_t>(k - 1)];
            const std::size_t capacity = form.Pile_List(k + 6).size() - 1;
            while (!cards.empty() && cards.size() < capacity && leftovers.size() > room) {
                // Inserted at the front, so the extra cards lie at the very bottom of the column.
                cards.insert(cards.begin(), leftovers.back());
                leftovers.pop_back();
                ++extra_down[static_cast<std::size_t>(k - 1)];
            }
        }
        stock.insert(stock.end(), leftovers.begin(), leftovers.end());
    } else if (!leftovers.empty()) {
        return false;
    }
    // Runs after the spill too, because leftovers the columns had no room for can still overflow
    // the stock.
    if (stock.size() + layout.waste.size() > 24)
        return false;
    for (std::size_t k = 0; k < 7; ++k)
        if (columns[k].size() > form.Pile_List(static_cast<int>(k) + 7).size() - 1)
            return false;

    // Each list is zeroed whole, so entry 0 and every entry past the count read 0.
    for (int p = 1; p <= 13; ++p) {
        auto list = form.Pile_List(p);
        std::fill(list.begin(), list.end(), std::int16_t{0});
    }
    form.Drag_Source = 0;
    form.Drag_Count = 0;
    form.Drag_Pics.fill(0);
    // Index 0 is unused. Piles 1 to 6 (stock, waste, four foundations) run along the top row and 7
    // to 13 are the columns.
    static constexpr std::array<std::int16_t, 14> xs{0,   400,  2800, 5350, 7000, 8650, 10300,
                                                     400, 2050, 3700, 5350, 7000, 8650, 10300};
    form.Slot_X = xs;

    // A face-down card shows image 0 and is disabled, so only face-up cards can be picked up.
    auto face = [&form](int code, bool up) -> PictureBox& {
        PictureBox& box = form.PicCard(PictureOf(code));
        box.SetPicture(form.ImgCards(up ? PictureOf(code) : 0).Picture());
        box.SetVisible(true);
        box.SetEnabled(up);
        return box;
    };

    // The interface boxes are raised first so that every card laid after them stacks above.
    for (int i = 0; i <= 11; ++i)
        form.PicInterface(i).ZOrder();

    // Stock: a fan of backs, only the top one answering.
    form.Pile_Count[1] = static_cast<std::int16_t>(stock.size());
    for (std::size_t i = 0; i < stock.size(); ++i) {
        form.Stock_List[i + 1] = static_cast<std::int16_t>(stock[i]);
        PictureBox& box = face(stock[i], false);
        box.Move(400.0f + 30.0f * static_cast<float>(i), 400.0f);
        box.SetEnabled(i + 1 == stock.size());
        box.ZOrder();
    }
    // The stock slot follows the fan's last card, so an empty stock gives 370.
    form.Slot_X[1] = static_cast<std::int16_t>(400 + 30 * (static_cast<int>(stock.size()) - 1));
    form.Slot_Y[1] = 400;
    // Box 0 is enabled only while the stock is empty.
    form.PicInterface(0).SetEnabled(stock.empty());

    form.Pile_Count[2] = static_cast<std::int16_t>(layout.waste.size());
    form.Slot_Y[2] = 400;
    for (std::size_t i = 0; i < layout.waste.size(); ++i) {
        form.Waste_List[i + 1] = static_cast<std::int16_t>(layout.waste[i]);
        PictureBox& box = face(layout.waste[i], true);
        // All waste cards share one spot. Each later card is raised above the earlier ones, so the
        // last one is on top.
        box.Move(2800, 400);
        box.ZOrder();
    }

    for (int s = 0; s < 4; ++s) {
        const int pile = 3 + s;
        auto list = form.Pile_List(pile);
        const int count = layout.foundations[static_cast<std::size_t>(s)];
        form.Pile_Count[static_cast<std::size_t>(pile)] = static_cast<std::int16_t>(count);
        form.Slot_Y[static_cast<std::size_t>(pile)] = 400;
        for (int rank = 1; rank <= count; ++rank) {
            const int code = (s + 1) * 100 + rank;
            list[static_cast<std::size_t>(rank)] = static_cast<std::int16_t>(code);
            PictureBox& box = face(code, true);
            box.Move(form.Slot_X[static_cast<std::size_t>(pile)], 400);
            // Foundation cards cannot be picked up.
            box.SetEnabled(false);
            box.ZOrder();
        }
    }

    for (int k = 1; k <= 7; ++k) {
        const int pile = 6 + k;
        const auto& cards = columns[static_cast<std::size_t>(k - 1)];
        // A column's top card always lies face up.
        const int down = std::min(layout.columns[static_cast<std::size_t>(k - 1)].down +
                                      extra_down[static_cast<std::size_t>(k - 1)],
                                  static_cast<int>(cards.size()) - 1);
        auto list = form.Pile_List(pile);
        form.Pile_Count[static_cast<std::size_t>(pile)] = static_cast<std::int16_t>(cards.size());
        // For example, with two hidden cards the hidden tops are 2530 and 2560, the first face-up
        // card sits at 2590, and the rest follow 300 apart.
        const int first_up_top = 2500 + 30 * (down + 1);
        form.Slot_Y[static_cast<std::size_t>(pile)] =
            static_cast<std::int16_t>(cards.empty() ? 2500 + 30 * k : first_up_top);
        for (std::size_t j = 0; j < cards.size(); ++j) {
            const int i = static_cast<int>(j) + 1;
            list[j + 1] = static_cast<std::int16_t>(cards[j]);
            PictureBox& box = face(cards[j], i > down);
            const int top = i <= down ? 2500 + 30 * i : first_up_top + 300 * (i - down - 1);
            box.Move(form.Slot_X[static_cast<std::size_t>(pile)], static_cast<float>(top));
            box.ZOrder();
        }
    }
    return true;
}
