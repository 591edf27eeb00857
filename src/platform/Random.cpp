#include "platform/Random.h"

#include "platform/Convert.h"

#include <QTime>

std::uint32_t Random::SecondsSinceMidnight()
{
    return static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay() / 1000);
}

int RandomIndex(float r, int n) { return static_cast<int>(Fix(static_cast<double>(r) * n)) + 1; }
