#pragma once

#include "platform/UrlOpener.h"

// Opens addresses with the desktop's registered program (QDesktopServices).
class QtUrlOpener final : public UrlOpener {
public:
    void Open(const QString& address) override;
};
