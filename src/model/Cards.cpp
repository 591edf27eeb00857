/*
 * Converts between Card_Code and Pic_Index through CardCode.h; an invalid source leaves the target
 * unchanged. Rnd_Card stores a 1..52 index in Card_Code.
 */
#include "model/CardCode.h"
#include "model/Convert.h"
#include "model/Table.h"

void Table::Trans_Card_To_Image()
{
    if (const int pic = PictureOf(Card_Code))
        Pic_Index = static_cast<std::int16_t>(pic);
}

void Table::Trans_Image_To_Card()
{
    if (const int code = CodeOf(Pic_Index))
        Card_Code = static_cast<std::int16_t>(code);
}

void Table::Rnd_Card(const NextRandom& next)
{
    Card_Code = static_cast<std::int16_t>(RandomIndex(next(), 52));
}
