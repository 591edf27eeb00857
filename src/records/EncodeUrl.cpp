/*
 * Encode_Url looks each character up in CyrillicCode and replaces it with PercentCode's three
 * characters only when a byte was found.
 */
#include "records/EncodeUrl.h"

int CyrillicCode(QChar c)
{
    const char16_t u = c.unicode();
    // The 64 letters А..я are contiguous in both codes, so А gives 0xC0 and я gives 0xC0 + 0x3F =
    // 0xFF.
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

QString PercentCode(unsigned char byte)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    // The high nibble comes first: 0xC0 gives "%C0".
    const char code[] = {'%', hex[byte >> 4], hex[byte & 0xF]};
    return QString::fromLatin1(code, 3);
}

QString Encode_Url(const QString& Url_In)
{
    QString Url_Out;
    // No character grows beyond three.
    Url_Out.reserve(Url_In.size() * 3);
    for (const QChar c : Url_In) {
        const int code = CyrillicCode(c);
        if (code < 0) {
            Url_Out += c;
            continue;
        }
        Url_Out += PercentCode(static_cast<unsigned char>(code));
    }
    return Url_Out;
}
