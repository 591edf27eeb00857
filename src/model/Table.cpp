/*
 * Maps pile numbers to their lists, keeps the place of every card and marker picture, and gathers
 * what each action changed into an Outcome. Setters write through Element and Touch, which records
 * each changed element once. An action runs Begin, which discards the pending record, then its
 * procedures, then Finish, which checks the card invariants and hands the record over. Log stamps
 * each move with the clock in tenths.
 */
#include "model/Table.h"

#include <algorithm>
#include <cassert>
#include <cmath>

std::span<std::int16_t> Table::PileList(int pile)
{
    switch (pile) {
    case 1: return Stock_List;
    case 2: return Waste_List;
    case 3: return Found_List_1;
    case 4: return Found_List_2;
    case 5: return Found_List_3;
    case 6: return Found_List_4;
    case 7: return Column_List_1;
    case 8: return Column_List_2;
    case 9: return Column_List_3;
    case 10: return Column_List_4;
    case 11: return Column_List_5;
    case 12: return Column_List_6;
    case 13: return Column_List_7;
    // Any other number yields an empty span.
    default: return {};
    }
}

std::span<const std::int16_t> Table::PileList(int pile) const
{
    // Shares the non-const switch; the span it returns is read-only.
    return const_cast<Table*>(this)->PileList(pile);
}

const Place& Table::ElementPlace(int element) const
{
    // Out-of-range elements share this default Place: hidden, enabled, face down, z 0.
    static const Place none;
    if (element < 1 || element >= static_cast<int>(places_.size()))
        return none;
    return places_[static_cast<std::size_t>(element)];
}

const Place& Table::CardPlace(int pic) const
{
    // Out of range goes to element 0, which ElementPlace answers with its default place.
    return pic >= 1 && pic <= 52 ? ElementPlace(pic) : ElementPlace(0);
}

const Place& Table::MarkerPlace(int marker) const
{
    // Markers 0..11 are elements 53..64, the last entries of places_.
    return marker >= 0 && marker <= 11 ? ElementPlace(kMarkerElement + marker) : ElementPlace(0);
}

Place& Table::Element(int element)
{
    // Element 0 is no card: writes to it go nowhere that matters.
    if (element < 1 || element >= static_cast<int>(places_.size()))
        element = 0;
    return places_[static_cast<std::size_t>(element)];
}

void Table::Touch(int element)
{
    // Element 0 and out-of-range numbers are never reported as changed.
    if (element < 1 || element >= static_cast<int>(places_.size()))
        return;
    auto& touched = touched_[static_cast<std::size_t>(element)];
    // touched_ keeps each element to one entry in changed, in order of first touch.
    if (!touched)
        pending_.changed.push_back(element);
    touched = true;
}

void Table::MoveCard(int pic, float left, float top)
{
    Place& place = Element(pic);
    place.left = left;
    place.top = top;
    Touch(pic);
}

void Table::ShowCard(int pic, bool visible)
{
    Element(pic).visible = visible;
    Touch(pic);
}

void Table::EnableCard(int pic, bool enabled)
{
    Element(pic).enabled = enabled;
    Touch(pic);
}

void Table::TurnCard(int pic, bool face_up)
{
    Element(pic).face_up = face_up;
    Touch(pic);
}

void Table::CardToFront(int pic)
{
    Element(pic).z = ++front_;
    Touch(pic);
}

void Table::MoveMarker(int marker, float left, float top)
{
    MoveCard(kMarkerElement + marker, left, top);
}

void Table::ShowMarker(int marker, bool visible) { ShowCard(kMarkerElement + marker, visible); }

void Table::EnableMarker(int marker, bool enabled) { EnableCard(kMarkerElement + marker, enabled); }

void Table::MarkerToFront(int marker) { CardToFront(kMarkerElement + marker); }

void Table::Begin() { TakeOutcome(); }

Outcome Table::Finish()
{
    // Checked only in builds without NDEBUG.
    assert(Check_Invariants().empty());
    return TakeOutcome();
}

namespace {

// Most actions change a few cards; room for them at once spares the vector's regrowth.
constexpr std::size_t kUsualChanges = 16;

}  // namespace

Outcome Table::TakeOutcome()
{
    Outcome done = std::move(pending_);
    pending_ = Outcome{};
    // front_before records the current front so the Outcome can tell which elements were raised
    // during this action.
    pending_.changed.reserve(kUsualChanges);
    touched_.fill(false);
    pending_.front_before = front_;
    return done;
}

Outcome Table::HideMarkers()
{
    Begin();
    for (int i = 0; i <= 11; ++i)
        ShowMarker(i, false);
    return Finish();
}

int Table::ClockTenths() const
{
    // Rounds to whole tenths (12.5 s gives 125); zero or negative gives 0, and a clock past a day
    // is capped at kMaxTenths + 1, which Replay refuses.
    const double tenths = std::round(static_cast<double>(Game_Time) * 10.0);
    // A clock past anything a log can hold is written as such, and the log refused.
    return tenths > 0 ? static_cast<int>(std::min(tenths, kMaxTenths + 1.0)) : 0;
}

void Table::Log(MoveEntry::Kind kind, int from, int count, int to)
{
    moves_.push_back(MoveEntry{kind, from, count, to, ClockTenths()});
}

std::pair<int, int> Table::Locate(int pic) const
{
    if (pic < 1 || pic > 52)
        return {0, 0};
    // Hundreds from the group of 13, units from the place in it: pic 14 gives 201, pic 52 gives
    // 413.
    const int code = ((pic - 1) / 13 + 1) * 100 + (pic - 1) % 13 + 1;
    // The piles cards are picked up from first.
    static constexpr std::array<int, 13> kOrder{2, 7, 8, 9, 10, 11, 12, 13, 1, 3, 4, 5, 6};
    // The first match in this order wins.
    for (int p : kOrder) {
        const auto list = PileList(p);
        // The count is capped at the list's last entry, so a bad count never reads past it; entry
        // 0 is skipped.
        const int count = std::min<int>(Pile_Count[static_cast<std::size_t>(p)],
                                        static_cast<int>(list.size()) - 1);
        for (int i = 1; i <= count; ++i)
            if (list[static_cast<std::size_t>(i)] == code)
                return {p, i};
    }
    return {0, 0};
}

bool Table::Refuse(std::string_view why)
{
    pending_.refused = why;
    // False, so a procedure returning bool can refuse in one statement.
    return false;
}
