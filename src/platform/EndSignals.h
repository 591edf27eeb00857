#pragma once

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <functional>
#include <memory>

// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, a kill, Ctrl+C) turned into a call on
// the UI thread. The handler only writes a byte to a pipe, which a socket notifier reads, so
// the call runs in whatever event loop is waiting, a modal box's included. After the first
// signal the system's default is back: a second one ends the process at once.
// One instance per process; destroying it puts the earlier handlers back.
class EndSignals {
public:
    explicit EndSignals(std::function<void()> on_signal);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    bool Installed() const { return notifier_ != nullptr; }

private:
    void Read();

    std::function<void()> on_signal_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::array<struct sigaction, 3> earlier_{};
};
