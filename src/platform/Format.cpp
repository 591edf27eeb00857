#include "platform/Format.h"

#include <QLocale>

QString Format_Tenths(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 1);
}
