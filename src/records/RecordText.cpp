/*
 * Turns a record into text. NumberText and RecordCode build the fixed-width record, and
 * EscapeRecord percent-codes it for Encode_Url, which then converts the Cyrillic letters left
 * alone here.
 */
#include "records/RecordText.h"

#include "records/EncodeUrl.h"

#include <QStringEncoder>
#include <algorithm>

QString NumberText(float value)
{
    // -0 compares equal to 0 and so loses its sign.
    const double v = value == 0 ? 0.0 : static_cast<double>(value);  // no "-0"
    const QString digits = QString::number(v, 'g', 7);
    return v < 0 ? digits : QLatin1Char(' ') + digits;
}

QString RecordCode(int level, const QString& name, float time)
{
    const QString time_text = NumberText(time);
    // Level 2, "Ann" and 123.5 give " 2", 47 spaces, "Ann", 4 spaces and " 123.5". A longer name
    // gets no padding and lengthens the record.
    return NumberText(static_cast<float>(level)) +
           QString(std::max<qsizetype>(0, 50 - name.size()), QLatin1Char(' ')) + name +
           QString(std::max<qsizetype>(0, 10 - time_text.size()), QLatin1Char(' ')) + time_text;
}

namespace {

bool Unreserved(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'-' || u == u'.' || u == u'_' || u == u'~';
}

}  // namespace

QString EscapeRecord(const QString& record)
{
    QString out;
    out.reserve(record.size() * 3);
    for (const QChar c : record) {
        if (Unreserved(c) || CyrillicCode(c) >= 0) {
            out += c;
            continue;
        }
        // An ASCII character keeps its own byte: a space gives "%20".
        unsigned char b = '?';
        if (c.unicode() < 0x80) {
            b = static_cast<unsigned char>(c.unicode());
        } else {
            // One character at a time, so a lone half of a surrogate pair also becomes "?".
            QStringEncoder encode("windows-1251");
            // A fresh encoder for each character keeps one error from marking the next.
            const QByteArray bytes = encode(QStringView(&c, 1));
            if (!encode.hasError() && bytes.size() == 1)
                b = static_cast<unsigned char>(bytes[0]);
        }
        out += PercentCode(b);
    }
    return out;
}
