/*
 * Whole seconds since local midnight, 0 to 86399, usable as a seed.
 */
#include "platform/Random.h"

#include <QTime>

std::uint32_t Random::SecondsSinceMidnight()
{
    return static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay() / 1000);
}
