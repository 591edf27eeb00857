#pragma once

#include <QString>

// A number as the record writes it: a leading space (a minus sign when negative), "." as
// decimal point whatever the locale, at most seven significant digits, no trailing zeros.
QString NumberText(float value);

// The 62-character record: level (2), the name right-aligned in 50, the time in 10.
QString RecordCode(int level, const QString& name, float time);

// The record made safe for the query of an address: every character but the unreserved
// ASCII ones and the Cyrillic letters that Encode_Url writes becomes the percent code of
// its Windows-1251 byte ("?" for a character with none). The server decodes it back to the
// same record.
QString EscapeRecord(const QString& record);
