#include "platform/QtPreload.h"

#include <QFontDatabase>
#include <QImageReader>

QtPreload::QtPreload()
    : thread_([] {
          QImageReader::supportedImageFormats();
          QFontDatabase::families();
      })
{
}
