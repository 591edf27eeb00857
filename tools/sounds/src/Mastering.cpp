/*
 * In-place clean-up steps for a rendered stereo buffer: measuring peak and RMS, scaling, removing
 * DC, fading the ends, normalising, limiting and trimming trailing silence. Each works on both
 * channels of the same Stereo, and dB values become linear gains through DbToGain.
 */
#include "Mastering.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {

// -6 dB gives about 0.501, 0 dB gives 1.
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

}  // namespace

double PeakOf(const Stereo& s)
{
    double peak = 0.0;
    for (std::size_t i = 0; i < s.Frames(); ++i)
        peak = std::max({peak, std::fabs(double(s.left[i])), std::fabs(double(s.right[i]))});
    return peak;
}

double RmsOf(const Stereo& s)
{
    // RMS over both channels together; an empty buffer returns 0 instead of dividing by zero.
    if (s.Frames() == 0)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < s.Frames(); ++i)
        sum += double(s.left[i]) * s.left[i] + double(s.right[i]) * s.right[i];
    return std::sqrt(sum / (2.0 * s.Frames()));
}

void Scale(Stereo& s, double gain)
{
    for (std::size_t i = 0; i < s.Frames(); ++i) {
        s.left[i] = static_cast<float>(s.left[i] * gain);
        s.right[i] = static_cast<float>(s.right[i] * gain);
    }
}

void RemoveDc(Stereo& s)
{
    for (auto* channel : {&s.left, &s.right}) {
        double mean = 0.0;
        for (float v : *channel)
            mean += v;
        // The max with 1 keeps an empty channel from dividing by zero.
        mean /= std::max<std::size_t>(1, channel->size());
        for (float& v : *channel)
            v = static_cast<float>(v - mean);
    }
}

void FadeEnds(Stereo& s, double in_seconds, double out_seconds)
{
    const std::size_t n = s.Frames();
    const std::size_t fin = std::min(n, ToFrames(in_seconds));
    const std::size_t fout = std::min(n, ToFrames(out_seconds));
    for (std::size_t i = 0; i < fin; ++i) {
        // Gain rises from 0 at the first frame to 0.5 halfway through the fade; the fade-out
        // mirrors it from the last frame, so the final frame becomes 0.
        const float g = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fin));
        s.left[i] *= g;
        s.right[i] *= g;
    }
    for (std::size_t i = 0; i < fout; ++i) {
        const std::size_t k = n - 1 - i;
        const float g = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fout));
        s.left[k] *= g;
        s.right[k] *= g;
    }
}

void NormalizePeak(Stereo& s, double dbfs)
{
    const double peak = PeakOf(s);
    // A silent buffer is left unchanged.
    if (peak > 0.0)
        Scale(s, DbToGain(dbfs) / peak);
}

void Limit(Stereo& s, double ceiling_dbfs)
{
    const std::size_t n = s.Frames();
    const double ceiling = DbToGain(ceiling_dbfs);
    std::vector<float> gain(n, 1.0f);
    // Per frame, the gain that would bring the louder channel exactly to the ceiling; frames at or
    // below it keep 1.
    for (std::size_t i = 0; i < n; ++i) {
        const double a = std::max(std::fabs(s.left[i]), std::fabs(s.right[i]));
        if (a > ceiling)
            gain[i] = static_cast<float>(ceiling / a);
    }
    // Attack ramp backwards over 3 ms, release forwards over ~150 ms.
    const float attack = static_cast<float>(1.0 / (0.003 * kRate));
    // Going backwards, each gain may exceed the next frame's by at most 1 / (0.003 · kRate), so a
    // drop from 1 to 0.5 starts 1.5 ms before the peak.
    for (std::size_t i = n; i-- > 1;)
        gain[i - 1] = std::min(gain[i - 1], gain[i] + attack);
    const float release = static_cast<float>(1.0 - std::exp(-1.0 / (0.15 * kRate)));
    // Going forwards, gain recovers toward 1 by a fixed fraction per frame, a 150 ms one-pole
    // curve, but never above what the frame already requires.
    for (std::size_t i = 1; i < n; ++i)
        gain[i] = std::min(gain[i], gain[i - 1] + (1.0f - gain[i - 1]) * release);
    for (std::size_t i = 0; i < n; ++i) {
        // The clamp catches any sample the smoothed gain still leaves above the ceiling.
        s.left[i] = std::clamp(s.left[i] * gain[i], float(-ceiling), float(ceiling));
        s.right[i] = std::clamp(s.right[i] * gain[i], float(-ceiling), float(ceiling));
    }
}

void TrimTail(Stereo& s, double keep_seconds)
{
    // -70 dB is about 0.00032; if no frame is louder, last stays 0 and one frame plus keep_seconds
    // remains.
    const float quiet = static_cast<float>(DbToGain(-70.0));
    std::size_t last = 0;
    for (std::size_t i = 0; i < s.Frames(); ++i)
        if (std::fabs(s.left[i]) > quiet || std::fabs(s.right[i]) > quiet)
            last = i;
    s.Resize(std::min(s.Frames(), last + 1 + ToFrames(keep_seconds)));
}

}  // namespace snd
