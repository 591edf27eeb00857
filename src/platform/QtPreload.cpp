#include "platform/QtPreload.h"

#include <QFontDatabase>
#include <QImageReader>
#include <fontconfig/fontconfig.h>

FontconfigPreload::FontconfigPreload() : done_(std::async(std::launch::async, [] { FcInit(); })) {}

QtPreload::QtPreload(const FontconfigPreload& fontconfig)
    : plugins_([] { QImageReader::supportedImageFormats(); }), fonts_([&fontconfig] {
          // Once fontconfig is read, so Qt does not read it a second time meanwhile.
          fontconfig.Wait();
          QFontDatabase::families();
      })
{
}
