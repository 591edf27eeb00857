/*
 * Parses a RIFF/WAVE file from its raw bytes without SDL. It checks the 12-byte header, walks the
 * chunks in order, takes the format fields from the first fmt chunk, and returns the first data
 * chunk as 16-bit samples. Any other shape returns nullopt.
 */
#include "WavData.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Reads four little-endian bytes, starting from the highest; the bytes 01 02 03 04 give
// 0x04030201.
std::uint32_t Le32(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

std::uint16_t Le16(const std::string& s, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                      (static_cast<unsigned char>(s[at + 1]) << 8));
}

}  // namespace

std::optional<WavData> ReadWav(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    WavData wav;
    bool have_format = false;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::string id = bytes.substr(pos, 4);
        const std::size_t size = Le32(bytes, pos + 4);
        const std::size_t body = pos + 8;
        // A chunk that claims to run past the end of the file rejects the whole file.
        if (body + size > bytes.size())
            return std::nullopt;
        if (id == "fmt " && size >= 16) {
            wav.format = Le16(bytes, body);
            wav.channels = Le16(bytes, body + 2);
            wav.rate = static_cast<int>(Le32(bytes, body + 4));
            wav.bits = Le16(bytes, body + 14);
            have_format = true;
        } else if (id == "data" && have_format && wav.bits == 16) {
            // An odd trailing byte is dropped.
            wav.samples.resize(size / 2);
            std::memcpy(wav.samples.data(), bytes.data() + body, wav.samples.size() * 2);
            return wav;
        }
        // Chunk bodies are padded to an even length, so an odd size skips one more byte.
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}
