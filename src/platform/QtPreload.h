#pragma once

#include <future>
#include <thread>

// What the first window's text will ask Qt for, prepared on threads of its own while the UI
// thread builds the window: fontconfig's settings and font cache, and the font database
// built on them. The UI thread finds them ready, or waits only for the rest.

// Reads fontconfig's settings from the start of the process: nothing before the first text
// needs them, not even the application object. Create it first thing.
class FontconfigPreload {
public:
    FontconfigPreload();
    void Wait() const { done_.wait(); }

private:
    std::shared_future<void> done_;  // the last copy waits for the reading to end
};

// The rest needs the application object: create it right after that, so it ends before.
class QtPreload {
public:
    explicit QtPreload(const FontconfigPreload& fontconfig);

private:
    std::jthread fonts_;  // joined when this ends
};
