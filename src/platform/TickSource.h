#pragma once

class Timer;

// What drives the game's timers. Without one a timer runs on real time; a test passes its own
// and fires the ticks it wants.
class TickSource {
public:
    virtual ~TickSource() = default;
    // `timer` is to tick every `interval` ms from now on; 0 stops it.
    virtual void Schedule(Timer& timer, int interval) = 0;
};
