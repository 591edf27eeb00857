/*
 * Formats a number to one decimal in the default locale, without grouping.
 */
#include "platform/Format.h"

#include <QLocale>

QString FormatTenths(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 1);
}
