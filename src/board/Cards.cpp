/*
 * Converts between a card code (suit times 100 plus rank) and a picture index 1..52 laid out suit
 * by suit. Input out of range leaves the target unchanged.
 */
#include "board/Form1.h"
#include "model/Convert.h"
#include "platform/Random.h"

void Form1::Trans_Card_To_Image()
{
    // Code 312 is suit 3, rank 12, giving index 2*13+12 = 38. Going back, 38 gives (37/13)+1 = 3
    // and 37%13+1 = 12.
    const int suit = Card_Code / 100;
    const int rank = Card_Code % 100;
    if (suit >= 1 && suit <= 4 && rank >= 1 && rank <= 13)
        Pic_Index = static_cast<std::int16_t>((suit - 1) * 13 + rank);
}

void Form1::Trans_Image_To_Card()
{
    if (Pic_Index >= 1 && Pic_Index <= 52) {
        const int suit = (Pic_Index - 1) / 13 + 1;
        const int rank = (Pic_Index - 1) % 13 + 1;
        Card_Code = static_cast<std::int16_t>(suit * 100 + rank);
    }
}

void Form1::Rnd_Card()
{
    Card_Code = static_cast<std::int16_t>(RandomIndex(Services.random.Rnd(), 52));
}
