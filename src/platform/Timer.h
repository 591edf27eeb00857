#pragma once

#include <QTimer>
#include <functional>

class TickSource;

// A timer control: ticks on the UI thread every Interval ms while Enabled, on real time or,
// given a tick source, when that source says. An interval of 0 keeps it from running.
class Timer {
public:
    explicit Timer(std::function<void()> tick, int interval = 0, TickSource* source = nullptr);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Interval() const { return interval_; }
    void SetInterval(int interval);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // One tick now, as the interval's end gives it.
    void Tick() { tick_(); }

private:
    void Apply();

    std::function<void()> tick_;
    QTimer timer_;
    TickSource* source_;
    int interval_;
    bool enabled_ = false;
};
