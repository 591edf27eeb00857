#include "records/EncodeUrl.h"

int Cyrillic_Code(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'\u0410' && u <= u'\u044F')
        return 0xC0 + (u - u'\u0410');
    switch (u) {
    case u'\u0401': return 0xA8;  // Ё
    case u'\u0451': return 0xB8;  // ё
    case u'\u0404': return 0xAA;  // Є
    case u'\u0454': return 0xBA;  // є
    case u'\u0407': return 0xAF;  // Ї
    case u'\u0457': return 0xBF;  // ї
    case u'\u0406': return 0xB2;  // І
    case u'\u0456': return 0xB3;  // і
    default: return -1;
    }
}

QString Encode_Url(const QString& Url_In)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    QString Url_Out;
    Url_Out.reserve(Url_In.size() * 3);
    for (const QChar c : Url_In) {
        const int code = Cyrillic_Code(c);
        if (code < 0) {
            Url_Out += c;
            continue;
        }
        Url_Out += QLatin1Char('%');
        Url_Out += QLatin1Char(hex[code >> 4]);
        Url_Out += QLatin1Char(hex[code & 0xF]);
    }
    return Url_Out;
}
