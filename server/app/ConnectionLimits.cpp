#include "app/ConnectionLimits.h"

namespace tavernix::records {

ConnectionLimits::Slot::Slot(ConnectionLimits& limits, std::string address)
    : limits_(&limits), address_(std::move(address))
{
}

ConnectionLimits::Slot::Slot(Slot&& other) noexcept
    : limits_(std::exchange(other.limits_, nullptr)), address_(std::move(other.address_))
{
}

ConnectionLimits::Slot::~Slot()
{
    if (limits_) {
        limits_->Release(address_);
    }
}

ConnectionLimits::ConnectionLimits(std::size_t max_total, std::size_t max_per_address)
    : max_total_(max_total), max_per_address_(max_per_address)
{
}

std::optional<ConnectionLimits::Slot> ConnectionLimits::TryOpen(const std::string& address)
{
    const std::lock_guard lock(mutex_);
    if (open_ >= max_total_) {
        return std::nullopt;
    }
    if (max_per_address_ != 0) {
        std::size_t& count = per_address_[address];
        if (count >= max_per_address_) {
            return std::nullopt;
        }
        ++count;
    }
    ++open_;
    return Slot(*this, address);
}

void ConnectionLimits::Release(const std::string& address)
{
    const std::lock_guard lock(mutex_);
    --open_;
    if (max_per_address_ != 0) {
        const auto it = per_address_.find(address);
        if (it != per_address_.end() && --it->second == 0) {
            per_address_.erase(it);
        }
    }
}

}  // namespace tavernix::records
