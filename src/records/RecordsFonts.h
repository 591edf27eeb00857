#pragma once

#include <QFont>

// The fonts of the records window, from the faces delivered with the game: a casual face
// with Ukrainian letters stands in for Comic Sans MS, Liberation Sans for Arial.
struct RecordsFonts {
    QFont heading;  // 24 pt bold
    QFont title;    // 15.75 pt bold
    QFont name;     // 15.75 pt bold italic
    QFont score;    // 14.25 pt bold italic
};

// Registered and measured once per process.
const RecordsFonts& LoadedRecordsFonts();
