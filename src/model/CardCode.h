#pragma once

// A card's code, 100 x suit + rank (suits 1..4, ranks 1..13), and its picture index,
// (suit - 1) x 13 + rank, 1..52: the one place either is worked out from the other.

// The picture index of card `code`; 0 for a number that is no card.
constexpr int PictureOf(int code)
{
    const int suit = code / 100;
    const int rank = code % 100;
    return suit >= 1 && suit <= 4 && rank >= 1 && rank <= 13 ? (suit - 1) * 13 + rank : 0;
}

// The card code of picture index `pic`; 0 for a number outside 1..52.
constexpr int CodeOf(int pic)
{
    return pic >= 1 && pic <= 52 ? ((pic - 1) / 13 + 1) * 100 + (pic - 1) % 13 + 1 : 0;
}
