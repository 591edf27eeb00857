#include "platform/EndSignals.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The write end of the pipe, the one thing the handler reads. A lock-free atomic is safe to
// read in a signal handler.
std::atomic<int> signal_pipe{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void OnSignal(int)
{
    // Only async-signal-safe calls here; errno belongs to the code that was interrupted.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signal_pipe.load(), &byte, 1);
    errno = saved;
}

}  // namespace

EndSignals::EndSignals(std::function<void()> on_signal) : on_signal_(std::move(on_signal))
{
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    signal_pipe.store(pipe_[1]);
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Read(); });

    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < earlier_.size(); ++i)
        sigaction(kSignals[i], &action, &earlier_[i]);
}

EndSignals::~EndSignals()
{
    if (Installed())
        for (std::size_t i = 0; i < earlier_.size(); ++i)
            sigaction(kSignals[i], &earlier_[i], nullptr);
    signal_pipe.store(-1);
    notifier_.reset();
    for (int fd : pipe_)
        if (fd >= 0)
            close(fd);
}

void EndSignals::Read()
{
    char bytes[16];
    while (read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    if (on_signal_)
        on_signal_();
}
