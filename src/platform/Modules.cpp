/*
 * Loads a module from the executable's folder by file name and calls its exported factory; null
 * with a warning when loading or resolving fails.
 */
#include "platform/Modules.h"

#include "platform/AudioDevice.h"
#include "platform/HttpClient.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

// The library stays loaded for the rest of the process: the object it made runs its code.
template <class Object> std::unique_ptr<Object> Open(const char* file, const char* entry)
{
    QLibrary library(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                     QLatin1String(file));
    if (!library.load()) {
        qWarning("%s", qPrintable(library.errorString()));
        return nullptr;
    }
    // The entry is cast to a function returning the object by unique_ptr, so the module's export
    // must have exactly that type.
    auto* open = reinterpret_cast<std::unique_ptr<Object> (*)()>(library.resolve(entry));
    if (!open) {
        qWarning("%s", qPrintable(library.errorString()));
        return nullptr;
    }
    return open();
}

}  // namespace

std::unique_ptr<AudioDevice> OpenAudioModule()
{
    return Open<AudioDevice>(kAudioModule, kAudioEntry);
}

std::unique_ptr<HttpClient> OpenHttpModule() { return Open<HttpClient>(kHttpModule, kHttpEntry); }
