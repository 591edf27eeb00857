#pragma once

#include <QProxyStyle>

// The application's own style, unchanged but for one icon: Qt draws a menu bar's overflow
// arrow from a file whose format it finds by loading every image format plugin, before the
// first window. The game's menu bar never overflows, so it goes without that arrow, and
// the plugins (and libjpeg) load only if a picture ever needs them.
class QuietStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
