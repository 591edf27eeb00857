#pragma once

#include "art_kit.h"

namespace tavernix::art {

// The picture inside the frame of a Jack, Queen or King.
void paintCourt(QPainter& p, Card card);

}  // namespace tavernix::art
