#pragma once

#include <QString>
#include <functional>

class Dialogs;
class SoundPlayer;
class MediaPlayer;
class HttpClient;
class UrlOpener;
class Random;
class TickSource;

// What the game window needs from the outside world; tests pass fakes.
struct GameServices {
    Dialogs& dialogs;
    SoundPlayer& sound;
    MediaPlayer& media;  // the music device
    HttpClient& http;    // the records server transfer
    UrlOpener& opener;   // web and mail addresses
    Random& random;
    QString app_folder;    // folder of the executable, no trailing slash
    QString records_base;  // records server base address, ending in "/"
    QString web_address;   // developers' web site
    QString mail_address;  // developers' mail address
    std::function<void()> end_process;
    TickSource* ticks = nullptr;  // what drives the window's timers; none: real time
};
