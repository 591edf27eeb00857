/*
 * Serialises a Stereo buffer as a RIFF WAVE file of 16-bit little-endian PCM behind a 44-byte
 * header. The whole file is built in a string and written in one call.
 */
#include "WavFile.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace snd {

namespace {

// Low byte first, the little-endian order RIFF uses.
void Put16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

std::uint16_t ToPcm(float v)
{
    // Clamps to -1..1 and scales by 32767, so -1 becomes -32767. The signed result is then kept as
    // its 16-bit two's-complement bit pattern.
    const long q = std::lround(std::clamp(double(v), -1.0, 1.0) * 32767.0);
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(q));
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const Stereo& sound, bool mono)
{
    const std::uint16_t channels = mono ? 1 : 2;
    // Two bytes per sample per channel, held in 32 bits, so the data must fit under 4 GiB.
    const auto data_bytes = static_cast<std::uint32_t>(sound.Frames() * channels * 2);
    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
    // The RIFF size counts everything after this field: the 36 header bytes still to come plus the
    // samples.
    Put32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, kRate);
    // Byte rate and block align both follow from channels × 2 bytes per sample.
    Put32(out, kRate * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, data_bytes);
    // Each frame writes left then right; mono writes only the left sample.
    for (std::size_t i = 0; i < sound.Frames(); ++i) {
        Put16(out, ToPcm(sound.left[i]));
        if (!mono)
            Put16(out, ToPcm(sound.right[i]));
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failure to open or write shows up only in the stream state checked here.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace snd
