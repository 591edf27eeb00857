#pragma once

#include <QString>

// Asks the desktop to open a web or "mailto:" address with the program registered for it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(const QString& address) = 0;
};
