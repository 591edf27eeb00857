#pragma once

#include <QTimer>
#include <functional>

// A timer control: ticks on the UI thread every Interval ms while Enabled.
// An interval of 0 keeps it from running.
class Timer {
public:
    explicit Timer(std::function<void()> tick, int interval = 0);

    int Interval() const { return interval_; }
    void SetInterval(int interval);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

private:
    void Apply();

    QTimer timer_;
    int interval_;
    bool enabled_ = false;
};
