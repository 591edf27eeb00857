/*
 * Runs a Timer either on its own precise QTimer or through a TickSource. Apply turns enabled and
 * interval into one schedule where 0 means stopped, and the destructor unschedules the timer from
 * its source.
 */
#include "platform/Timer.h"

#include "platform/TickSource.h"

Timer::Timer(std::function<void()> tick, int interval, TickSource* source)
    : tick_(std::move(tick)), source_(source), interval_(interval)
{
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick_(); });
}

Timer::~Timer()
{
    if (source_)
        source_->Schedule(*this, 0);
}

void Timer::SetInterval(int interval)
{
    interval_ = interval;
    Apply();
}

void Timer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Apply();
}

void Timer::Apply()
{
    const int every = enabled_ ? interval_ : 0;
    if (source_)
        source_->Schedule(*this, every);
    else if (every > 0)
        timer_.start(every);
    else
        timer_.stop();
}
