#pragma once

#include <QString>
#include <cstdint>

class MediaPlayer;
class Random;

// The background music: track 01 first, then a random other track whenever one has played
// to its end. Whether music is on is the caller's switch, passed in.
class Playlist {
public:
    Playlist(MediaPlayer& device, Random& random, QString app_folder);

    std::int16_t Cur_Track = 0;  // the track now loaded, 1..11

    // Loads and plays track 01.
    void Start();
    // The device's status notification: at the end of a track, the next one.
    void StatusUpdate(bool music_on);
    // Loads and plays a random track other than the current one.
    void Change(bool music_on);
    // The music switched off (the track halts where it is) or on (it goes on from there).
    void Switch(bool music_on);
    void Close();

private:
    void Load(int track);

    MediaPlayer& device_;
    Random& random_;
    QString app_folder_;
};
