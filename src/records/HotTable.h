#pragma once

#include "board/MainModule.h"

#include <QString>
#include <QStringView>

// Whether a reply is a records file the split can trust: at most 32767 characters (the
// separator positions are 16-bit), all 21 separators present, and text, not binary bytes.
bool Is_Hot_Table(const QString& text);

// Fills Hot_Sep, Hot_Name and Hot_Time from Hot_Text (a text that Is_Hot_Table accepts).
void Split_Hot_Text(MainModule& Main);

// A leading decimal number, "." as decimal point; 0 when the text does not begin with one.
float Read_Number(QStringView text);
