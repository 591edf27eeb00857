#include "model/CardCode.h"
#include "model/Table.h"

// Cards sent home without a drag: by a double-click, and one by one once the game is decided.
// Both go through the drop onto a foundation, so the rule, the sound and the settling of the
// source pile are those of a drop there.

Outcome Table::PressTwice(int pic, int button, float x, float y)
{
    Begin();
    PressOn(pic, button, x, y);
    if (button == 1 && Drag_Count == 1)
        DropCarriedHome();
    return Finish();
}

Outcome Table::SendHome(int pic)
{
    Begin();
    if (pic >= 1 && pic <= 52 && Drag_Count == 0) {
        const Place& place = CardPlace(pic);
        const Flight flight{pic, Locate(pic).first, place.left, place.top};
        PickUp(pic, 0, 0);
        if (Drag_Count == 1 && DropCarriedHome())
            pending_.flown.push_back(flight);
        if (Drag_Count > 0) {
            Return_Cards();
            ClearDrag();
        }
    }
    return Finish();
}

// With one card picked up, its suit's foundation is the drop's target.
bool Table::DropCarriedHome()
{
    Target_Pile = static_cast<std::int16_t>(HomeOf(Drag_Pics[1]));
    if (!DropOnFoundation())
        return false;
    pending_.sounds.push_back(Sound::Drop);
    ClearDrag();
    return true;
}

int Table::HomeOf(int pic) { return (pic - 1) / 13 + 3; }

bool Table::Decided() const
{
    if (Pile_Count[1] != 0 || Pile_Count[2] != 0 || Drag_Count != 0)
        return false;
    int left = 0;
    for (int p = 7; p <= 13; ++p) {
        const auto list = PileList(p);
        for (int i = 1; i <= Pile_Count[static_cast<std::size_t>(p)]; ++i) {
            const int code = list[static_cast<std::size_t>(i)];
            if (!CardPlace(PictureOf(code)).face_up)
                return false;
            ++left;
        }
    }
    return left > 0;
}

int Table::NextHome() const
{
    int next = 0;
    int lowest = 14;
    for (int p = 7; p <= 13; ++p) {
        const int count = Pile_Count[static_cast<std::size_t>(p)];
        if (count == 0)
            continue;
        const int code = PileList(p)[static_cast<std::size_t>(count)];
        const int pic = PictureOf(code);
        if (code % 100 < lowest && FoundationTakes(HomeOf(pic), code)) {
            next = pic;
            lowest = code % 100;
        }
    }
    return next;
}
