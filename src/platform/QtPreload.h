#pragma once

#include <thread>

// Loads on a thread of its own what the first window will ask Qt for, while the UI thread
// builds it: the image format plugins (the menu bar's style icons probe them all) and the
// font database (fontconfig's settings and font list, for the first text). The UI thread
// finds them ready, or waits only for the rest. Create it once the application object exists.
class QtPreload {
public:
    QtPreload();

private:
    std::jthread thread_;  // joined when this ends
};
