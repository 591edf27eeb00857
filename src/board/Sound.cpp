/*
 * Effects play only when Sounds is checked and the file exists. The playlist gets Music's checked
 * state on each status tick, change and toggle.
 */
#include "board/Form1.h"
#include "platform/Files.h"
#include "platform/SoundPlayer.h"

void Form1::Play_Sound(const QString& path)
{
    if (FileExists(path) && Sounds->Checked())
        services_.sound.Play(path);
}

void Form1::Sounds_Click() { Sounds->SetChecked(!Sounds->Checked()); }

void Form1::MMC1_StatusUpdate() { playlist.StatusUpdate(Music->Checked()); }

void Form1::Music_Change() { playlist.Change(Music->Checked()); }

void Form1::Music_Click()
{
    Music->SetChecked(!Music->Checked());
    playlist.Switch(Music->Checked());
}
