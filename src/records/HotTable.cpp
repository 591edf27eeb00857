/*
 * Checks and splits a records text made of 21 ">*<" separators around 20 fields that alternate
 * name and time. Hot_Sep holds 1-based separator positions, with the first taken to be at position
 * 1, and each field lies between two neighbouring separators.
 */
#include "records/HotTable.h"

#include "platform/Format.h"

#include <charconv>
#include <string>

namespace {

constexpr QStringView kSeparator = u">*<";
constexpr qsizetype kMaxTableLength = 32767;

bool IsText(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20)
        return u == u'\t' || u == u'\n' || u == u'\r';
    // Rejects DEL, the C1 controls and U+FFFD, which decoding puts in place of bytes that are not
    // text.
    return u != 0x7F && !(u >= 0x80 && u <= 0x9F) && u != 0xFFFD;
}

QStringView TrimSpaces(QStringView s)
{
    while (!s.isEmpty() && s.front() == u' ')
        s = s.mid(1);
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

}  // namespace

bool IsHotTable(const QString& text)
{
    if (text.isEmpty() || text.size() > kMaxTableLength)
        return false;
    for (const QChar c : text)
        if (!IsText(c))
            return false;
    qsizetype at = 0;  // 0-based position of the previous separator
    for (int i = 2; i <= 21; ++i) {
        // Each search starts just past the previous separator, so separators never overlap; the
        // first is assumed to sit at 0.
        at = text.indexOf(kSeparator, at + 3);
        if (at < 0)
            return false;
    }
    return true;
}

void SplitHotText(HotTable& table)
{
    const QString& text = table.Hot_Text;
    auto& sep = table.Hot_Sep;
    sep[1] = 1;
    for (int i = 2; i <= 21; ++i)
        sep[i] = static_cast<std::int16_t>(text.indexOf(kSeparator, sep[i - 1] - 1 + 3) + 1);
    for (int i = 1; i <= 20; ++i) {
        // For ">*<Ann>*< 12.5>*<", sep is 1, 7, 15. Field 1 is mid(3, 3), "Ann", and field 2 is
        // mid(9, 5), trimmed to "12.5".
        const QStringView field =
            TrimSpaces(QStringView(text).mid(sep[i] + 2, sep[i + 1] - sep[i] - 3));
        if (i % 2 == 1)
            table.Hot_Name[(i + 1) / 2] = field.toString();
        else
            table.Hot_Time[i / 2] = ReadNumber(field);
    }
}

float ReadNumber(QStringView text)
{
    std::string digits;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            digits += '-';
        ++i;
    }
    bool any_digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u >= u'0' && u <= u'9') {
            digits += static_cast<char>(u);
            any_digit = true;
        } else if (u == u'.' && !point) {
            digits += '.';
            point = true;
        } else {
            break;
        }
    }
    // Reading stops at the first other character, so "12.5s" reads 12.5 and "abc" reads 0; a
    // failed parse leaves value at 0.
    if (!any_digit)
        return 0;
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return static_cast<float>(value);
}

QString PlaceTime(float time) { return time == kFreePlaceTime ? QString() : FormatTenths(time); }
