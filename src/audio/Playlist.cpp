/*
 * The same music rules as Form1's MMC1 handlers, kept apart from any window. It drives a
 * MediaPlayer with MediaCommand values and takes the on/off switch as an argument. Start loads
 * track 01, and after that StatusUpdate passes each finished track on to Change.
 */
#include "audio/Playlist.h"

#include "model/Convert.h"
#include "platform/MediaPlayer.h"
#include "platform/Random.h"

#include <utility>

Playlist::Playlist(MediaPlayer& device, Random& random, QString app_folder)
    : device_(device), random_(random), app_folder_(std::move(app_folder))
{
}

void Playlist::Load(int track)
{
    // The folder is prefixed as given, so track 7 gives app_folder_ + "/gamedata/music/07.mp3".
    device_.SetFileName(app_folder_ +
                        QStringLiteral("/gamedata/music/%1.mp3").arg(track, 2, 10, QChar('0')));
    Cur_Track = static_cast<std::int16_t>(track);
}

void Playlist::Start()
{
    Load(1);
    device_.Command(MediaCommand::Open);
    device_.Command(MediaCommand::Play);
}

void Playlist::StatusUpdate(bool music_on)
{
    if (!music_on)
        return;
    // A missing or unplayable track reports 0 for both, so the next notification moves on.
    if (device_.Position() == device_.Length()) {
        device_.Command(MediaCommand::Stop);
        device_.Command(MediaCommand::Close);
        Change(music_on);
    }
}

void Playlist::Change(bool music_on)
{
    if (!music_on)
        return;
    int track = 0;
    do {
        // Before any Load, Cur_Track is 0, so the first pick is accepted.
        track = RandomIndex(random_.Rnd(), 11);
    } while (track == Cur_Track);
    Load(track);
    device_.Command(MediaCommand::Open);
    device_.Command(MediaCommand::Play);
}

void Playlist::Switch(bool music_on)
{
    device_.Command(music_on ? MediaCommand::Play : MediaCommand::Stop);
}

void Playlist::Close() { device_.Command(MediaCommand::Close); }
