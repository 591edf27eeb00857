/*
 * Builds a stereo reverb from a mono send. Each side feeds eight parallel damped comb filters,
 * sums them, and passes the sum through four all-pass filters in series. The right side's delays
 * are each kSpread samples longer, which makes the two sides differ. Every filter starts silent
 * for each call.
 */
#include "Reverb.h"

#include <array>

namespace snd {

namespace {

class Comb {
public:
    explicit Comb(int length) : buffer_(static_cast<std::size_t>(length)) {}
    // A feedback comb with a one-pole low-pass in the loop. store_ blends the delayed output with
    // its previous value, so a higher damp keeps more of the old value and dulls the repeats.
    float Process(float x, float feedback, float damp)
    {
        const float out = buffer_[pos_];
        store_ = out * (1.0f - damp) + store_ * damp;
        buffer_[pos_] = x + store_ * feedback;
        if (++pos_ == buffer_.size())
            pos_ = 0;
        return out;
    }

private:
    std::vector<float> buffer_;
    std::size_t pos_ = 0;
    float store_ = 0.0f;
};

class AllPass {
public:
    explicit AllPass(int length) : buffer_(static_cast<std::size_t>(length)) {}
    // An all-pass stage with fixed 0.5 feedback. It reads the slot before overwriting it, so the
    // delay equals the buffer length.
    float Process(float x)
    {
        const float delayed = buffer_[pos_];
        const float out = delayed - x;
        buffer_[pos_] = x + delayed * 0.5f;
        if (++pos_ == buffer_.size())
            pos_ = 0;
        return out;
    }

private:
    std::vector<float> buffer_;
    std::size_t pos_ = 0;
};

constexpr std::array<int, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPasses{556, 441, 341, 225};
constexpr int kSpread = 23;

std::vector<float> Side(const std::vector<float>& send, std::size_t frames, int spread,
                        float feedback, float damp)
{
    std::vector<Comb> combs;
    for (int c : kCombs)
        combs.emplace_back(c + spread);
    std::vector<AllPass> passes;
    for (int a : kAllPasses)
        passes.emplace_back(a + spread);
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // The input is scaled by 0.015. Past the send's end, zeros keep the filters ringing for
        // the extra tail frames.
        const float x = (i < send.size() ? send[i] : 0.0f) * 0.015f;
        float acc = 0.0f;
        for (auto& comb : combs)
            acc += comb.Process(x, feedback, damp);
        for (auto& pass : passes)
            acc = pass.Process(acc);
        out[i] = acc;
    }
    return out;
}

}  // namespace

Stereo Reverberate(const std::vector<float>& send, const RoomSettings& room, double tail_seconds)
{
    const std::size_t frames = send.size() + ToFrames(tail_seconds);
    // Size 0..1 maps to feedback 0.7..0.98, so the default 0.75 gives 0.91. Damping 0..1 maps to
    // damp 0..0.4.
    const auto feedback = static_cast<float>(0.7 + 0.28 * room.size);
    const auto damp = static_cast<float>(0.4 * room.damping);
    Stereo out;
    out.left = Side(send, frames, 0, feedback, damp);
    out.right = Side(send, frames, kSpread, feedback, damp);
    return out;
}

}  // namespace snd
