/*
 * Mixing helpers that add a mono source into a stereo or mono buffer and grow the destination to
 * fit, plus a seconds-to-frames conversion at kRate.
 */
#include "Stereo.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace snd {

void MixInto(Stereo& dst, const std::vector<float>& src, std::size_t at, float gain, float pan)
{
    if (dst.Frames() < at + src.size())
        dst.Resize(at + src.size());
    // Pan -1..1 maps to an angle of 0..pi/2, so cos and sin give equal-power gains: centre pan
    // puts about 0.707 on each side.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    const float gl = gain * static_cast<float>(std::cos(angle));
    const float gr = gain * static_cast<float>(std::sin(angle));
    for (std::size_t i = 0; i < src.size(); ++i) {
        dst.left[at + i] += gl * src[i];
        dst.right[at + i] += gr * src[i];
    }
}

void MixInto(std::vector<float>& dst, const std::vector<float>& src, std::size_t at, float gain)
{
    if (dst.size() < at + src.size())
        dst.resize(at + src.size());
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[at + i] += gain * src[i];
}

std::size_t ToFrames(double seconds)
{
    // Rounds to the nearest frame; negative durations give zero frames.
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * kRate)));
}

}  // namespace snd
