/*
 * Loads the records window's fonts once. The bundled faces are registered, and the heading, title
 * and name sizes shrink together by one factor so that the fixed heading and every level title fit
 * their labels.
 */
#include "records/RecordsFonts.h"

#include "platform/Twips.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>

namespace {

QString Family(const QString& resource, const QString& fallback)
{
    const int id = QFontDatabase::addApplicationFont(resource);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // A face that fails to load gives an empty family list, and the named fallback is used
    // instead.
    return families.isEmpty() ? fallback : families.front();
}

QFont Make(const QString& family, double points, bool italic)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(true);
    font.setItalic(italic);
    return font;
}

// How far the fixed texts must shrink to fit their labels, with a little air at the sides.
double Fit(const QFont& font, const QString& text, int label_twips)
{
    const double room = TwipsToPixels(label_twips) * 0.95;
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    // With the window's 15 twips per pixel, the heading label is 521 px wide, so the room is 495.
    // A 600 px heading then gives scale 0.825, which is 19.8 pt.
    return width > room ? room / width : 1.0;
}

RecordsFonts Load()
{
    const QString casual =
        Family(QStringLiteral(":/fonts/Comfortaa-Bold.ttf"), QStringLiteral("Comfortaa"));
    const QString plain = Family(QStringLiteral(":/fonts/LiberationSans-BoldItalic.ttf"),
                                 QStringLiteral("Liberation Sans"));
    RecordsFonts fonts;
    fonts.heading = Make(casual, 24, false);
    fonts.title = Make(casual, 15.75, false);
    double scale = Fit(fonts.heading, QStringLiteral("ГАРЯЧА ДЕСЯТКА"), 7815);
    for (const char* level : {"Одна карта", "Дві карти", "Три карти"})
        scale = std::min(
            scale,
            Fit(fonts.title,
                QStringLiteral("Рівень \"") + QString::fromUtf8(level) + QLatin1Char('"'), 4455));
    fonts.heading = Make(casual, 24 * scale, false);
    fonts.title = Make(casual, 15.75 * scale, false);
    fonts.name = Make(casual, 15.75 * scale, true);
    // The time font is never scaled; its texts are not measured here.
    fonts.score = Make(plain, 14.25, true);
    return fonts;
}

}  // namespace

const RecordsFonts& LoadedRecordsFonts()
{
    // A function-local static is initialized once, on the first call, even with several threads.
    static const RecordsFonts fonts = Load();
    return fonts;
}
