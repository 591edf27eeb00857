#pragma once

#include <cmath>

// Game positions are in twips; the screen is in pixels.
constexpr int kTwipsPerPixel = 15;

inline int TwipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

inline float PixelsToTwips(double pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }
