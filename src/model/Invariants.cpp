/*
 * Checks the table's state and returns a description of the first broken rule, or an empty string
 * when every rule holds. The checks run in order: first the card lists and their counts, then the
 * stock marker and the placement of each card still lying on its pile, and last that a carried run
 * matches the top of its source list. The carried pictures are marked before the placement checks
 * so that those checks can skip them.
 */
#include "model/CardCode.h"
#include "model/Table.h"

#include <array>
#include <string>

namespace {

bool IsCard(int code) { return PictureOf(code) != 0; }

std::string Where(int pile, int entry)
{
    return "pile " + std::to_string(pile) + " entry " + std::to_string(entry);
}

}  // namespace

std::string Table::Check_Invariants() const
{
    // Every code in exactly one list, between entry 1 and the count; nothing above.
    std::array<int, 53> seen{};
    for (int p = 1; p <= 13; ++p) {
        const auto list = PileList(p);
        const int count = Pile_Count[static_cast<std::size_t>(p)];
        // Entry 0 of each list is never used, so a count may reach at most the list's size less
        // one.
        if (count < 0 || count >= static_cast<int>(list.size()))
            return "pile " + std::to_string(p) + " has count " + std::to_string(count);
        if (list[0] != 0)
            return Where(p, 0) + " is written";
        for (int i = 1; i < static_cast<int>(list.size()); ++i) {
            const int code = list[static_cast<std::size_t>(i)];
            if (i > count) {
                if (code != 0)
                    return Where(p, i) + " holds " + std::to_string(code) + " above the count";
                continue;
            }
            if (!IsCard(code))
                return Where(p, i) + " holds no card: " + std::to_string(code);
            // seen is indexed by picture 1..52. A second hit means one card sits in two entries,
            // and the loop that follows catches any picture that never appeared.
            if (++seen[static_cast<std::size_t>(PictureOf(code))] > 1)
                return "card " + std::to_string(code) + " is in two places";
        }
    }
    for (int i = 1; i <= 52; ++i)
        if (seen[static_cast<std::size_t>(i)] == 0)
            return "picture " + std::to_string(i) + " is in no list";
    if (Pile_Count[1] + Pile_Count[2] > 24)
        return "stock and waste hold more than 24 cards";

    // The cards being carried are wherever the pointer took them.
    std::array<bool, 53> carried{};
    if (Drag_Count > 0) {
        // A record longer than kDragCapacity is refused before any of its pictures are read.
        if (Drag_Count > kDragCapacity)
            return "the pick-up record holds " + std::to_string(Drag_Count) + " cards";
        for (int k = 1; k <= Drag_Count; ++k) {
            const int pic = Drag_Pics[static_cast<std::size_t>(k)];
            if (pic < 1 || pic > 52)
                return "the pick-up record names picture " + std::to_string(pic);
            carried[static_cast<std::size_t>(pic)] = true;
        }
    }

    // Each pile's cards where the rules put them, each lying in front of the one below.
    if (Pile_Count[1] > 0 && Slot_X[1] != kSlotX[1] + kFanStep * (Pile_Count[1] - 1))
        return "the stock's slot is not at its top card";
    if (MarkerPlace(0).enabled != (Pile_Count[1] == 0))
        return "the empty-stock marker answers while the stock holds cards, or the reverse";
    for (int p = 1; p <= 13; ++p) {
        const auto list = PileList(p);
        const int count = Pile_Count[static_cast<std::size_t>(p)];
        const float slot_x = Slot_X[static_cast<std::size_t>(p)];
        const float slot_y = Slot_Y[static_cast<std::size_t>(p)];
        const Place* below = nullptr;
        bool up_seen = false;
        for (int i = 1; i <= count; ++i) {
            const int code = list[static_cast<std::size_t>(i)];
            const int pic = PictureOf(code);
            // Carried cards stand wherever the pointer left them, so their position, visibility
            // and stacking go unchecked, and they never become the card below for the next entry.
            if (carried[static_cast<std::size_t>(pic)])
                continue;
            const Place& card = CardPlace(pic);
            const std::string what = "card " + std::to_string(code) + " (" + Where(p, i) + ")";
            const bool top = i == count;
            if (!card.visible)
                return what + " is hidden";
            // z must rise from each checked card to the next one in the list, skipping carried
            // cards.
            if (below && card.z <= below->z)
                return what + " lies under the card below it";
            below = &card;
            if (p == 1) {
                // The stock fans out to the right from kSlotX[1] by kFanStep, so its fourth card
                // stands at 400 + 3 * 30 = 490, and only the top card answers the mouse.
                if (card.left != static_cast<float>(kSlotX[1] + kFanStep * (i - 1)) ||
                    card.top != slot_y || card.face_up || card.enabled != top)
                    return what + " is not in the stock's fan";
            } else if (p == 2) {
                if (card.left != slot_x || card.top != slot_y || !card.face_up || !card.enabled)
                    return what + " is not on the waste";
            } else if (p <= 6) {
                if (card.left != slot_x || card.top != slot_y || !card.face_up || card.enabled)
                    return what + " is not on its foundation";
            } else {
                if (card.left != slot_x)
                    return what + " is out of its column";
                // Once a face-up card is seen, every card above it in the column must be face up.
                // A card answers the mouse exactly when it is face up, and the top card must be
                // face up.
                if (up_seen && !card.face_up)
                    return what + " lies face down on a face-up card";
                if (card.enabled != card.face_up || (top && !card.face_up))
                    return what + " answers the mouse wrongly";
                up_seen = card.face_up;
            }
        }
    }

    // What is picked up is the top of its source pile.
    if (Drag_Count > 0) {
        const auto list = PileList(Drag_Source);
        // With an empty list the count is 0, so every index computed below is under 1 and is
        // refused before the list is read.
        const int count = list.empty() ? 0 : Pile_Count[static_cast<std::size_t>(Drag_Source)];
        if (Drag_Source != 2 && (Drag_Source < 7 || Drag_Source > 13))
            return "cards are picked up from pile " + std::to_string(Drag_Source);
        for (int k = 1; k <= Drag_Count; ++k) {
            // The carried run must be the last Drag_Count entries of its source. With 3 cards
            // carried from a column of 8, entries 6, 7 and 8 must equal Drag_Codes[1..3].
            const int i = count - Drag_Count + k;
            if (i < 1 ||
                list[static_cast<std::size_t>(i)] != Drag_Codes[static_cast<std::size_t>(k)])
                return "picked-up card " + std::to_string(k) + " is not in its source pile";
        }
    }
    return {};
}
