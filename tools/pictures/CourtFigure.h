#pragma once

#include "ArtKit.h"

namespace tavernix::art {

// The picture inside the frame of a Jack, Queen or King.
void PaintCourt(QPainter& p, Card card);

}  // namespace tavernix::art
