/*
 * Effects play only when the file exists and the Sounds item is checked; clicking that item flips
 * the check.
 */
#include "board/Form1.h"
#include "platform/Files.h"
#include "platform/SoundPlayer.h"

void Form1::Play_Sound(const QString& path)
{
    if (FileExists(path) && Sounds->Checked())
        Services.sound.Play(path);
}

void Form1::Sounds_Click() { Sounds->SetChecked(!Sounds->Checked()); }
