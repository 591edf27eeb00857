#pragma once

#include <QFont>

// The fonts of the records window, from the faces delivered with the game: a casual face
// with Ukrainian letters stands in for Comic Sans MS, Liberation Sans for Arial.
struct RecordsFonts {
    QFont Heading;  // 24 pt bold
    QFont Title;    // 15.75 pt bold
    QFont Name;     // 15.75 pt bold italic
    QFont Score;    // 14.25 pt bold italic
};

// Registered and measured once per process.
const RecordsFonts& Records_Fonts();
