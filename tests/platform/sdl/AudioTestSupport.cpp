/*
 * Builds test sound files and reads back what SDL's disk driver wrote. The sample generators feed
 * WriteWav, whose file EncodeMp3 can pass to lame. ReadDiskOutput and CountFrames turn the
 * driver's raw output back into left-channel samples that can be counted. DiskAudioEnv sets the
 * SDL variables while one object lives and restores the previous environment on destruction, so
 * devices opened meanwhile write into its temp folder.
 */
#include "AudioTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cmath>
#include <numbers>
#include <thread>

namespace audiotest {

std::vector<std::int16_t> Square(double seconds, std::int16_t amplitude)
{
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / 50) % 2 ? amplitude : static_cast<std::int16_t>(-amplitude);
    return samples;
}

std::vector<std::int16_t> Sine(double seconds, double hz, std::int16_t amplitude)
{
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / kRate;
        // Rounded rather than truncated; an amplitude of 8000 keeps every value well inside 16
        // bits.
        samples[i] = static_cast<std::int16_t>(std::lround(amplitude * std::sin(phase)));
    }
    return samples;
}

namespace {
void Put16(QByteArray& out, std::uint16_t v)
{
    // Little-endian byte order, as the RIFF format requires.
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>(v >> 8));
}

void Put32(QByteArray& out, std::uint32_t v)
{
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace

bool WriteWav(const QString& path, const std::vector<std::int16_t>& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    QByteArray out("RIFF");
    // The RIFF size counts everything after the first 8 bytes: 36 header bytes plus the samples,
    // e.g. 4410 samples give 36 + 8820.
    Put32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    // Byte rate and block align for mono 16-bit audio: 2 bytes per frame.
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.append("data");
    Put32(out, dataBytes);
    for (std::int16_t s : samples)
        Put16(out, static_cast<std::uint16_t>(s));
    return WriteBytes(path, out);
}

bool EncodeMp3(const QString& wav_path, const QString& mp3Path)
{
    // Needs the lame encoder on PATH; QProcess::execute returns a negative value when it cannot
    // start it, so that case also gives false.
    return QProcess::execute("lame", {"--quiet", "-b", "128", wav_path, mp3Path}) == 0;
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure, as does a failed open.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<std::int16_t> ReadDiskOutput(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Each stereo 16-bit frame takes 4 bytes, left channel first; a trailing partial frame is
    // dropped.
    std::vector<std::int16_t> left(static_cast<size_t>(bytes.size() / 4));
    for (size_t i = 0; i < left.size(); ++i) {
        const auto lo = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(4 * i)]);
        const auto hi = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(4 * i + 1)]);
        left[i] = static_cast<std::int16_t>(lo | (hi << 8));
    }
    return left;
}

qint64 FileSize(const QString& path) { return QFileInfo(path).size(); }

qint64 CountFrames(const std::vector<std::int16_t>& frames, std::int16_t magnitude)
{
    qint64 n = 0;
    for (std::int16_t s : frames)
        n += std::abs(s) == magnitude;
    return n;
}

DiskAudioEnv::DiskAudioEnv()
{
    // Only variables that are set are remembered, so the destructor can tell an unset variable
    // from an empty one.
    for (const char* name : kNames) {
        if (qEnvironmentVariableIsSet(name))
            saved_.emplace_back(name, qgetenv(name));
    }
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(Output()));
    qputenv("SDL_DISKAUDIODELAY", "1");
}

// What the environment held before comes back; what was unset is unset again.
DiskAudioEnv::~DiskAudioEnv()
{
    for (const char* name : kNames)
        qunsetenv(name);
    for (const auto& [name, value] : saved_)
        qputenv(name, value);
}

}  // namespace audiotest
