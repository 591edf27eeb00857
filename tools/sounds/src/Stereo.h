#pragma once

#include <cstddef>
#include <vector>

namespace snd {

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;

    explicit Stereo(std::size_t frames = 0) : left(frames), right(frames) {}
    std::size_t Frames() const { return left.size(); }
    void Resize(std::size_t frames)
    {
        left.resize(frames);
        right.resize(frames);
    }
};

// Adds a mono sound at a frame offset; pan -1 (left) .. 1 (right), equal power.
// Grows the buffer when the sound runs past its end.
void MixInto(Stereo& dst, const std::vector<float>& src, std::size_t at, float gain, float pan);
void MixInto(std::vector<float>& dst, const std::vector<float>& src, std::size_t at, float gain);

std::size_t ToFrames(double seconds);

}  // namespace snd
