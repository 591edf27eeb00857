#include "platform/QtPreload.h"

#include <QFontDatabase>
#include <fontconfig/fontconfig.h>

FontconfigPreload::FontconfigPreload() : done_(std::async(std::launch::async, [] { FcInit(); })) {}

QtPreload::QtPreload(const FontconfigPreload& fontconfig)
    : fonts_([&fontconfig] {
          // Once fontconfig is read, so Qt does not read it a second time meanwhile.
          fontconfig.Wait();
          QFontDatabase::families();
      })
{
}
