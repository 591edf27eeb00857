// Writes the game's sound effects and music (as WAV) into a folder:
//   tavernix-sounds OUT [--effects-only] [--track N]
// giving OUT/sound/*.wav and OUT/music/NN.wav.
#include "Effects.h"
#include "MusicTracks.h"
#include "WavFile.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT [--effects-only] [--track N]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    bool music = true;
    int only = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--effects-only")
            music = false;
        else if (arg == "--track" && i + 1 < argc)
            only = std::stoi(argv[++i]);
    }
    try {
        std::filesystem::create_directories(out / "sound");
        std::filesystem::create_directories(out / "music");
        for (const auto& effect : snd::MakeEffects())
            snd::WriteWav(out / "sound" / (effect.name + ".wav"), effect.sound, effect.mono);
        if (!music)
            return 0;
        const auto& tracks = snd::MusicTracks();
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            if (only != 0 && only != number)
                continue;
            const auto start = std::chrono::steady_clock::now();
            const auto sound = snd::RenderTrack(tracks[i]);
            char name[16];
            std::snprintf(name, sizeof name, "%02d.wav", number);
            snd::WriteWav(out / "music" / name, sound, false);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            std::printf("%s  %.1f s of music in %.1f s\n", name, double(sound.Frames()) / 44100.0,
                        took.count());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavernix-sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
