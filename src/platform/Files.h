#pragma once

#include <QString>

// True only for a plain file (folders and missing paths do not count).
bool FileExists(const QString& path);
