#pragma once

#include "platform/TickSource.h"
#include "platform/Timer.h"

#include <map>

// Time stands still for the timers driven by this source: a test fires their ticks one by one.
class ManualTicks : public TickSource {
public:
    void Schedule(Timer& timer, int interval) override
    {
        if (interval > 0)
            running_[&timer] = interval;
        else
            running_.erase(&timer);
    }
    bool Running(const Timer& timer) const { return running_.contains(&timer); }
    // One tick of `timer`, as the end of its interval would give it; false when it is not
    // running.
    bool Fire(Timer& timer)
    {
        if (!Running(timer))
            return false;
        timer.Tick();
        return true;
    }

private:
    std::map<const Timer*, int> running_;
};
