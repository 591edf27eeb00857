#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace tavernix::records {

// Caps on open connections, in all and per client address. Safe from any thread.
class ConnectionLimits {
public:
    // An open connection's place; given back when destroyed.
    class Slot {
    public:
        Slot(Slot&& other) noexcept;
        Slot& operator=(Slot&&) = delete;
        Slot(const Slot&) = delete;
        ~Slot();

    private:
        friend class ConnectionLimits;
        Slot(ConnectionLimits& limits, std::string address);

        ConnectionLimits* limits_;
        std::string address_;
    };

    // `max_per_address` 0 means no cap per address.
    ConnectionLimits(std::size_t max_total, std::size_t max_per_address);

    // Nothing when a cap is reached.
    std::optional<Slot> TryOpen(const std::string& address);

private:
    void Release(const std::string& address);

    std::size_t max_total_;
    std::size_t max_per_address_;
    std::mutex mutex_;
    std::size_t open_ = 0;
    std::unordered_map<std::string, std::size_t> per_address_;  // only addresses with some open
};

}  // namespace tavernix::records
