/*
 * Builds a pitch-class profile for each time window of mono samples with a short-time FFT, and
 * compares two such sequences. ChromaSequence calls ChromaOf once per window, subtracts each
 * 12-value profile's mean, and then scales the whole concatenation to unit length. That scaling is
 * what lets Cosine be a plain inner product.
 */
#include "ChromaSequence.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>

namespace {

// In-place radix-2 FFT: the first loop reorders entries by bit-reversed index, then butterflies of
// doubling length are merged; the size must be a power of two, as 8192 is.
void Fft(std::vector<std::complex<double>>& x)
{
    const std::size_t n = x.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = x[i + k];
                const auto v = x[i + k + len / 2] * w;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

std::array<double, 12> ChromaOf(const std::vector<float>& mono, int rate, std::size_t from,
                                std::size_t to)
{
    constexpr std::size_t frame_size = 8192;
    std::array<double, 12> chroma{};
    std::vector<std::complex<double>> frame(frame_size);
    // Frames of 8192 samples overlap by half; a range shorter than one frame adds nothing.
    for (std::size_t start = from; start + frame_size <= to; start += frame_size / 2) {
        for (std::size_t i = 0; i < frame_size; ++i) {
            const double hann =
                0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / frame_size);
            frame[i] = mono[start + i] * hann;
        }
        Fft(frame);
        // Bins from 80 to 2000 Hz are rounded to the nearest MIDI note and folded to its pitch
        // class, e.g. bin 186 at 44100 Hz is about 1001 Hz, note 83, class 11.
        for (std::size_t bin = 1; bin < frame_size / 2; ++bin) {
            const double hz = double(bin) * rate / frame_size;
            if (hz < 80.0 || hz > 2000.0)
                continue;
            const long pitch = std::lround(12.0 * std::log2(hz / 440.0)) + 69;
            chroma[static_cast<std::size_t>(pitch % 12)] += std::abs(frame[bin]);
        }
    }
    return chroma;
}

}  // namespace

std::vector<double> ChromaSequence(const std::vector<float>& mono, int rate, double window_seconds,
                                   int windows)
{
    std::vector<double> out;
    const auto window = static_cast<std::size_t>(window_seconds * rate);
    // Windows that would run past the last sample are dropped, so the result can be shorter than
    // windows*12.
    for (int w = 0; w < windows && (w + 1) * window <= mono.size(); ++w) {
        const auto chroma = ChromaOf(mono, rate, w * window, (w + 1) * window);
        const double mean = std::accumulate(chroma.begin(), chroma.end(), 0.0) / 12.0;
        for (double c : chroma)
            out.push_back(c - mean);
    }
    const double norm = std::sqrt(std::inner_product(out.begin(), out.end(), out.begin(), 0.0));
    // An all-zero result, from silence or no full window, is left as it is instead of being
    // divided by zero.
    if (norm > 0.0)
        for (double& c : out)
            c /= norm;
    return out;
}

// Only the common prefix is compared; with both inputs of unit length this is the cosine of their
// angle.
double Cosine(const std::vector<double>& a, const std::vector<double>& b)
{
    return std::inner_product(
        a.begin(), a.begin() + static_cast<long>(std::min(a.size(), b.size())), b.begin(), 0.0);
}
