/*
 * Writes a Stereo sound to a 16-bit PCM WAV file. Little-endian helpers append the 44-byte header
 * and the samples to a string, which is then written in one call. Mono output keeps only the left
 * channel.
 */
#include "wav_file.h"

#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace snd {

namespace {

void put16(std::string& out, std::uint16_t v)
{
    // Low byte first, since RIFF fields are little-endian.
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

std::uint16_t toPcm(float v)
{
    // Scaling by 32767 maps -1.0 to -32767, and 0.5 becomes lround(16383.5) = 16384.
    const long q = std::lround(std::clamp(double(v), -1.0, 1.0) * 32767.0);
    // Going through int16_t keeps the two's-complement bits, so -1 becomes 0xFFFF.
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(q));
}

}  // namespace

void writeWav(const std::filesystem::path& path, const Stereo& sound, bool mono)
{
    const std::uint16_t channels = mono ? 1 : 2;
    const auto dataBytes = static_cast<std::uint32_t>(sound.frames() * channels * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts the 36 header bytes after this field plus the data.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, kRate);
    put32(out, kRate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        put16(out, toPcm(sound.left[i]));
        // The right channel is dropped, not mixed into the left.
        if (!mono)
            put16(out, toPcm(sound.right[i]));
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // This is checked after the write, so a failure to open or to write both throw.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace snd
