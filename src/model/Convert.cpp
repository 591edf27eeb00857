#include "model/Convert.h"

#include <cfenv>
#include <cmath>
#include <limits>

std::int16_t CInt(double value)
{
    if (std::isnan(value))
        return 0;
    // nearbyint follows the current rounding mode; make sure it is to-nearest-even.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    constexpr double lo = std::numeric_limits<std::int16_t>::min();
    constexpr double hi = std::numeric_limits<std::int16_t>::max();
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
    if (!(x > 0))
        return 0;
    return x < n ? static_cast<int>(x) : n - 1;
}
