#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace audiotest {

constexpr int kRate = 44100;

// Mono 16-bit samples.
std::vector<std::int16_t> Square(double seconds, std::int16_t amplitude);
std::vector<std::int16_t> Sine(double seconds, double hz, std::int16_t amplitude);

bool WriteWav(const QString& path, const std::vector<std::int16_t>& samples);
bool EncodeMp3(const QString& wav_path, const QString& mp3Path);
bool WriteBytes(const QString& path, const QByteArray& bytes);

// Polls until the condition holds; false if it never did within the limit.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

// What SDL's disk driver wrote: interleaved stereo 16-bit samples, left channel only.
std::vector<std::int16_t> ReadDiskOutput(const QString& path);
qint64 FileSize(const QString& path);
qint64 CountFrames(const std::vector<std::int16_t>& frames, std::int16_t magnitude);

// Points SDL at the disk driver, writing into a fresh temp folder.
class DiskAudioEnv {
public:
    DiskAudioEnv();
    ~DiskAudioEnv();
    QString Output() const { return dir_.filePath("out.raw"); }
    QString Path(const QString& name) const { return dir_.filePath(name); }

private:
    static constexpr const char* kNames[] = {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE",
                                             "SDL_DISKAUDIODELAY"};
    QTemporaryDir dir_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

}  // namespace audiotest
