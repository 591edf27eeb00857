#include "model/Convert.h"
#include "model/SeedRandom.h"
#include "model/Table.h"

#include <algorithm>
#include <limits>

namespace {

// Far more than an even generator ever needs: the last card's chance of that many taken
// positions in a row is below 1 in 10^8.
constexpr int kRedraws = 1000;

}  // namespace

Outcome Table::Deal(std::uint64_t seed)
{
    SeedRandom random(seed);
    return Deal([&random] { return random(); });
}

Outcome Table::Deal(const NextRandom& next)
{
    Begin();
    moves_.clear();

    // Clear the cards.
    for (int i = 1; i <= 52; ++i) {
        TurnCard(i, false);
        ShowCard(i, false);
        MoveCard(i, kOffBoard, CardPlace(i).top);
    }

    // Shuffle: each card in turn lands on a position drawn uniformly from the free ones, which
    // gives every order of the deck the same chance. A position already taken is drawn again;
    // after kRedraws of those the draw picks among the free positions themselves, as evenly,
    // so the deal ends whatever numbers the generator gives.
    Deck_List.fill(0);
    int free = 52;
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank, --free) {
            auto position = static_cast<std::size_t>(RandomChoice(next(), 52) + 1);
            for (int redraw = 0; Deck_List[position] != 0 && redraw < kRedraws; ++redraw)
                position = static_cast<std::size_t>(RandomChoice(next(), 52) + 1);
            if (Deck_List[position] != 0) {
                int skip = RandomChoice(next(), free);
                position = 1;
                while (Deck_List[position] != 0 || skip-- > 0)
                    ++position;
            }
            Deck_List[position] = static_cast<std::int16_t>(suit * 100 + rank);
        }
    }

    // Clear the lists; entry 0 of a foundation is never written.
    for (int p = 1; p <= 13; ++p) {
        auto list = PileList(p);
        std::fill(list.begin() + (p >= 3 && p <= 6 ? 1 : 0), list.end(), std::int16_t{0});
    }

    // The per-pile tables.
    static constexpr std::array<std::int16_t, 14> kCounts{0, 24, 0, 0, 0, 0, 0,
                                                          1, 2,  3, 4, 5, 6, 7};
    Pile_Count = kCounts;
    Slot_X = kSlotX;
    for (int p = 1; p <= 13; ++p)
        Slot_Y[static_cast<std::size_t>(p)] =
            static_cast<std::int16_t>(p <= 6 ? kTopRowY : kColumnY);

    // The slot markers: 0 the stock, 1..4 the foundations, 5..11 the columns.
    auto place_marker = [this](int marker, int left, int top) {
        MoveMarker(marker, static_cast<float>(left), static_cast<float>(top));
        ShowMarker(marker, true);
        EnableMarker(marker, false);
        MarkerToFront(marker);
    };
    place_marker(0, Slot_X[1], Slot_Y[1]);
    for (int i = 1; i <= 4; ++i)
        place_marker(i, Slot_X[static_cast<std::size_t>(2 + i)], Slot_Y[1]);
    for (int i = 5; i <= 11; ++i)
        place_marker(i, Slot_X[static_cast<std::size_t>(2 + i)],
                     Slot_Y[static_cast<std::size_t>(2 + i)] + kFanStep);

    // The stock: a row of 24 backs, 30 twips apart, the last one answering.
    Slot_X[1] -= kFanStep;
    for (int i = 1; i <= 24; ++i) {
        Card_Code = Deck_List[static_cast<std::size_t>(i)];
        Stock_List[static_cast<std::size_t>(i)] = Card_Code;
        Trans_Card_To_Image();
        Slot_X[1] += kFanStep;
        MoveCard(Pic_Index, Slot_X[1], Slot_Y[1]);
        ShowCard(Pic_Index, true);
        EnableCard(Pic_Index, false);
        CardToFront(Pic_Index);
    }
    EnableCard(Pic_Index, true);

    // The columns: column k takes k cards, only the top one face up.
    int position = 25;
    for (int k = 1; k <= 7; ++k) {
        const auto pile = static_cast<std::size_t>(6 + k);
        auto list = PileList(6 + k);
        for (int j = 1; j <= k; ++j) {
            Card_Code = Deck_List[static_cast<std::size_t>(position++)];
            list[static_cast<std::size_t>(j)] = Card_Code;
            Trans_Card_To_Image();
            Slot_Y[pile] = static_cast<std::int16_t>(Slot_Y[pile] + kFanStep);
            MoveCard(Pic_Index, Slot_X[pile], Slot_Y[pile]);
            ShowCard(Pic_Index, true);
            EnableCard(Pic_Index, false);
            CardToFront(Pic_Index);
        }
        TurnCard(Pic_Index, true);
        EnableCard(Pic_Index, true);
    }

    // Nothing is picked up.
    ClearDrag();

    pending_.sounds.push_back(Sound::Shuffle);
    if (Deal_Count < std::numeric_limits<std::int16_t>::max())
        ++Deal_Count;  // never wraps back to 1, which would ask for the name again
    Game_Time = 0;
    return Finish();
}
