/*
 * Rounds, truncates and maps random reals to indexes for the table code.
 */
#include "model/Convert.h"

#include <cmath>
#include <limits>

std::int16_t CInt(double value)
{
    if (std::isnan(value))
        return 0;
    // Halves to the even neighbour, whatever the floating-point rounding mode.
    double rounded = std::round(value);
    // Example: 2.5 gives 2 and 3.5 gives 4, where std::round alone would give 3 and 4; -2.5 gives
    // -2.
    if (std::fabs(value - std::trunc(value)) == 0.5)
        rounded = 2.0 * std::round(value / 2.0);
    constexpr double lo = std::numeric_limits<std::int16_t>::min();
    constexpr double hi = std::numeric_limits<std::int16_t>::max();
    // Out-of-range values saturate; for example 40000 gives 32767.
    if (rounded < lo)
        return std::numeric_limits<std::int16_t>::min();
    if (rounded > hi)
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(rounded);
}

double Fix(double value) { return std::trunc(value); }

int RandomIndex(float r, int n) { return static_cast<int>(Fix(static_cast<double>(r) * n)) + 1; }

int RandomChoice(float r, int n)
{
    const double x = static_cast<double>(r) * n;
    // The negated test also catches NaN, which fails every comparison. Example: r 0.999 with n 3
    // gives 2.997, so choice 2.
    if (!(x > 0))
        return 0;
    return x < n ? static_cast<int>(x) : n - 1;
}
