#pragma once

#include <Qt>
#include <functional>

// Mouse events of a control: element index, button (1 left, 2 right, 4 middle; for a move,
// the set of held buttons), shift state (1 shift, 2 ctrl, 4 alt) and the position in twips.
using MouseHandler = std::function<void(int index, int button, int shift, float x, float y)>;

int ButtonCode(Qt::MouseButtons buttons);
int ShiftCode(Qt::KeyboardModifiers modifiers);
