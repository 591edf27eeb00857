#pragma once

#include <QString>

// The submission address with its Cyrillic letters written as Windows-1251 percent codes:
// А..Я, а..я, Ё, ё, Є, є, Ї, ї, І, і. Every other character is copied unchanged.
QString Encode_Url(const QString& Url_In);

// The Windows-1251 byte of one of those 72 letters, or -1 for any other character.
int CyrillicCode(QChar c);

// "%" and the byte as two upper-case hexadecimal digits.
QString PercentCode(unsigned char byte);
