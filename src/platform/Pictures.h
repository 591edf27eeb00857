#pragma once

#include <QPixmap>
#include <QString>

// A picture delivered with the game (":/pictures/<name>.png"), the @2x drawing on
// high-DPI screens so cards stay sharp.
QPixmap LoadPicture(const QString& name);
