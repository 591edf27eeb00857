#include "model/Convert.h"
#include "model/Table.h"

void Table::Trans_Card_To_Image()
{
    const int suit = Card_Code / 100;
    const int rank = Card_Code % 100;
    if (suit >= 1 && suit <= 4 && rank >= 1 && rank <= 13)
        Pic_Index = static_cast<std::int16_t>((suit - 1) * 13 + rank);
}

void Table::Trans_Image_To_Card()
{
    if (Pic_Index >= 1 && Pic_Index <= 52) {
        const int suit = (Pic_Index - 1) / 13 + 1;
        const int rank = (Pic_Index - 1) % 13 + 1;
        Card_Code = static_cast<std::int16_t>(suit * 100 + rank);
    }
}

void Table::Rnd_Card(const NextRandom& next)
{
    Card_Code = static_cast<std::int16_t>(RandomIndex(next(), 52));
}
