#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace tavernix::records {

// Caps on open connections, in all and per client address. At the total cap a new connection
// takes the place of the one that has waited longest for its next request, so kept-alive clients
// cannot hold every place. Safe from any thread.
class ConnectionLimits {
    struct Held;

public:
    // An open connection's place; given back when destroyed.
    class Slot {
    public:
        Slot(Slot&& other) noexcept;
        Slot& operator=(Slot&&) = delete;
        Slot(const Slot&) = delete;
        ~Slot();

        // What closes this connection when a newcomer takes its place: runs on the newcomer's
        // thread, under no lock. Set once, before the first MarkIdle.
        void OnEvict(std::function<void()> evict);
        // Waiting for a request: a newcomer at the cap may take this place.
        void MarkIdle();
        // A request has begun: the place is no longer up for taking.
        void MarkBusy();

    private:
        friend class ConnectionLimits;
        Slot(ConnectionLimits& limits, std::unique_ptr<Held> held);

        ConnectionLimits* limits_;
        std::unique_ptr<Held> held_;
    };

    // `max_per_address` 0 means no cap per address.
    ConnectionLimits(std::size_t max_total, std::size_t max_per_address);

    // Nothing when a cap is reached and no connection is idle.
    std::optional<Slot> TryOpen(const std::string& address);

private:
    struct Held {
        std::string address;
        std::function<void()> evict;
        bool idle = false;
        bool evicted = false;   // counted out already
        Held* older = nullptr;  // neighbours in the idle list, while idle
        Held* newer = nullptr;
    };

    void Release(Held& held);
    void Uncount(const std::string& address);
    // The idle list, linked through the places themselves: no allocation per request.
    void Append(Held& held);
    void Unlink(Held& held);

    std::size_t max_total_;
    std::size_t max_per_address_;
    std::mutex mutex_;
    std::size_t open_ = 0;
    std::unordered_map<std::string, std::size_t> per_address_;  // only addresses with some open
    Held* idle_longest_ = nullptr;
    Held* idle_newest_ = nullptr;
};

// Connections that fit under a limit of `descriptors` open files, besides what the server needs
// for itself (its database, log, listener and `loops` event loops): at most `wanted`, at least 1.
std::size_t ConnectionsThatFit(std::size_t wanted, std::size_t descriptors, unsigned loops);

}  // namespace tavernix::records
