/*
 * Returns an empty icon for both toolbar extension buttons and passes every other standard icon to
 * the proxied style.
 */
#include "platform/QuietStyle.h"

QIcon QuietStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                               const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return {};
    return QProxyStyle::standardIcon(icon, option, widget);
}
