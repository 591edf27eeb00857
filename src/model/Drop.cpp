/*
 * Ends a drag. Release finds the pile under the grabbed card, tries a drop on a foundation or a
 * column, and puts the cards back when the drop is refused. An accepted drop writes the carried
 * codes into the target list, moves and raises their pictures, logs the move, and then calls
 * Card_Over to take the cards off their source pile. Target_Pile and the Drag_* arrays filled at
 * pick-up carry the state from one step to the next.
 */
#include "model/Table.h"

Outcome Table::Release(int pic, int button)
{
    Begin();
    if (pic < 1 || pic > 52 || Drag_Source == 0 || button != 1 || Drag_Count == 0)
        return Finish();

    // The sound is queued before the target is known, so a refused drop plays it too.
    pending_.sounds.push_back(Sound::Drop);

    // The grabbed card's top-left corner decides where it lands, not the pointer.
    Find_Target_Pile(CardPlace(pic).left, CardPlace(pic).top);

    bool accepted = false;
    if (Target_Pile >= 3 && Target_Pile <= 6)
        accepted = DropOnFoundation();
    else if (Target_Pile >= 7 && Target_Pile <= 13)
        accepted = DropOnColumn();
    else
        Refuse("no pile under the cards");
    if (!accepted)
        Return_Cards();
    // Return_Cards clears the record itself only for a run of two or more cards, so this call
    // covers a single card and every accepted drop.
    ClearDrag();
    return Finish();
}

void Table::Find_Target_Pile(float left, float top)
{
    Target_Pile = 0;
    // Every slot is tested and the last match is kept, so where two reaches overlap the higher
    // pile number wins. Columns reach much lower: a corner 800 below a slot hits a column, which
    // reaches 5000 below, but not a foundation, which reaches only 1000 below.
    for (std::size_t p = 3; p <= 13; ++p) {
        const int below = p <= 6 ? kFoundationHitBelow : kColumnHitBelow;
        if (static_cast<float>(Slot_X[p] - kHitReach) <= left &&
            left <= static_cast<float>(Slot_X[p] + kHitReach) &&
            static_cast<float>(Slot_Y[p] - kHitReach) <= top &&
            top <= static_cast<float>(Slot_Y[p] + below))
            Target_Pile = static_cast<std::int16_t>(p);
    }
}

namespace {

int SuitOf(int code) { return code / 100; }

bool IsBlack(int suit) { return suit == 1 || suit == 2; }

}  // namespace

bool Table::DropOnColumn()
{
    const int p = Target_Pile;
    const auto pile = static_cast<std::size_t>(p);
    const int k = p - 6;
    auto list = PileList(p);
    const int c = Pile_Count[pile];
    const int n = Drag_Count;
    const int g = Drag_Codes[1];
    if (c + n >= static_cast<int>(list.size()))
        return Refuse("no room in the column");  // the list is never written past its end

    if (c > 0) {
        const int t = list[static_cast<std::size_t>(c)];
        Move_Suit = static_cast<std::int16_t>(SuitOf(g));
        Move_Rank = static_cast<std::int16_t>(g - 100 * Move_Suit);
        Top_Suit = static_cast<std::int16_t>(SuitOf(t));
        Top_Rank = static_cast<std::int16_t>(t - 100 * Top_Suit);
        // Suits 1 and 2 are black. Code 111 (suit 1, rank 11) goes onto code 412 (suit 4, rank 12)
        // because the colours differ and 12 - 11 = 1.
        if (IsBlack(Move_Suit) == IsBlack(Top_Suit))
            return Refuse("a card onto one of its own colour");
        if (Top_Rank - Move_Rank != 1)
            return Refuse("a card onto one not one rank above it");

        Card_Code = static_cast<std::int16_t>(t);
        Trans_Card_To_Image();
        // Each carried card lands kRunStep lower than the one before it, measured from the
        // column's current top card, at the column's Slot_X.
        const float base = CardPlace(Pic_Index).top;
        for (int i = 1; i <= n; ++i) {
            const auto at = static_cast<std::size_t>(i);
            list[static_cast<std::size_t>(c + i)] = Drag_Codes[at];
            MoveCard(Drag_Pics[at], Slot_X[pile],
                     base + static_cast<float>(kRunStep) * static_cast<float>(i));
            CardToFront(Drag_Pics[at]);
        }
        Pile_Count[pile] = static_cast<std::int16_t>(c + n);
        Log(MoveEntry::Kind::Cards, Drag_Source, n, p);
        // Card_Over runs only after the target list is written and the move is logged, and it uses
        // Drag_Source and Drag_Count to clear the carried cards from their source list.
        Card_Over();
        return true;
    }

    if (g % 100 != 13)
        return Refuse("only a King fills an empty column");
    // The slot of an emptied column is rebuilt from the first column's x. For pile 9, k is 3, so x
    // is kSlotX[7] + 2 * kColumnSpacing = 3700.
    Slot_X[pile] = static_cast<std::int16_t>(kSlotX[7] + kColumnSpacing * (k - 1));
    Slot_Y[pile] = kEmptyColumnY;
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        list[at] = Drag_Codes[at];
        MoveCard(Drag_Pics[at], Slot_X[pile],
                 static_cast<float>(Slot_Y[pile] + kRunStep * (i - 1)));
        CardToFront(Drag_Pics[at]);
    }
    Pile_Count[pile] = static_cast<std::int16_t>(n);
    Log(MoveEntry::Kind::Cards, Drag_Source, n, p);
    Card_Over();
    return true;
}

bool Table::DropOnFoundation()
{
    const int f = Target_Pile;
    const auto pile = static_cast<std::size_t>(f);
    auto list = PileList(f);
    const int c = Pile_Count[pile];
    const int x = Drag_Codes[1];
    if (Drag_Count != 1)
        return Refuse("a run onto a foundation");
    if (!FoundationTakes(f, x))
        return Refuse("not the next card of the foundation's suit");

    Pile_Count[pile] = static_cast<std::int16_t>(c + 1);
    list[static_cast<std::size_t>(c + 1)] = static_cast<std::int16_t>(x);
    MoveCard(Drag_Pics[1], Slot_X[pile], Slot_Y[pile]);
    CardToFront(Drag_Pics[1]);
    EnableCard(Drag_Pics[1], false);  // a foundation card never moves again
    Log(MoveEntry::Kind::Cards, Drag_Source, 1, f);
    Card_Over();
    // Check runs only when the foundation already held a card, so it is skipped after an Ace.
    if (c > 0)
        Check();
    return true;
}

bool Table::FoundationTakes(int pile, int code) const
{
    if (pile < 3 || pile > 6)
        return false;
    const auto list = PileList(pile);
    const int c = Pile_Count[static_cast<std::size_t>(pile)];
    // An empty foundation takes only rank 1 of suit pile - 2, so pile 3 takes 101 and pile 6 takes
    // 401. Otherwise it takes only the code one above its top card, such as 306 onto 305.
    return c == 0 ? code == (pile - 2) * 100 + 1 : code - list[static_cast<std::size_t>(c)] == 1;
}
