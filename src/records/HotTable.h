#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

// A Hot Ten table: the text of a records file and its ten names and times.
struct HotTable {
    QString Hot_Text;
    std::array<std::int16_t, 22> Hot_Sep{};  // 1..21
    std::array<QString, 11> Hot_Name;        // 1..10
    std::array<float, 11> Hot_Time{};        // 1..10
};

// The time the records server gives a free place: no one's result.
inline constexpr float kFreePlaceTime = 999999;

// The time of a place as the records window shows it: empty for a free place.
QString PlaceTime(float time);

// Whether a reply is a records file the split can trust: at most 32767 characters (the
// separator positions are 16-bit), all 21 separators present, and text, not binary bytes.
bool IsHotTable(const QString& text);

// Fills Hot_Sep, Hot_Name and Hot_Time from Hot_Text (a text that IsHotTable accepts).
void SplitHotText(HotTable& table);

// A leading decimal number, "." as decimal point; 0 when the text does not begin with one.
float ReadNumber(QStringView text);
