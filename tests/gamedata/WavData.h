#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// A PCM WAV file as the game ships it, read without SDL so the header itself is checked.
struct WavData {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;  // interleaved

    double Seconds() const
    {
        return channels && rate ? double(samples.size()) / channels / rate : 0.0;
    }
};

std::optional<WavData> ReadWav(const std::filesystem::path& path);
