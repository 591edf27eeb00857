#include "app/ConnectionLimits.h"

#include <algorithm>

namespace tavernix::records {

ConnectionLimits::Slot::Slot(ConnectionLimits& limits, std::unique_ptr<Held> held)
    : limits_(&limits), held_(std::move(held))
{
}

ConnectionLimits::Slot::Slot(Slot&& other) noexcept
    : limits_(std::exchange(other.limits_, nullptr)), held_(std::move(other.held_))
{
}

ConnectionLimits::Slot::~Slot()
{
    if (limits_) {
        limits_->Release(*held_);
    }
}

void ConnectionLimits::Slot::MarkIdle(std::function<void()> evict)
{
    const std::lock_guard lock(limits_->mutex_);
    if (held_->evicted || held_->idle) {
        return;
    }
    held_->evict = std::move(evict);
    held_->idle = limits_->idle_.insert(limits_->idle_.end(), held_.get());
}

void ConnectionLimits::Slot::MarkBusy()
{
    const std::lock_guard lock(limits_->mutex_);
    if (held_->idle) {
        limits_->idle_.erase(*held_->idle);
        held_->idle.reset();
        held_->evict = nullptr;
    }
}

ConnectionLimits::ConnectionLimits(std::size_t max_total, std::size_t max_per_address)
    : max_total_(max_total), max_per_address_(max_per_address)
{
}

std::optional<ConnectionLimits::Slot> ConnectionLimits::TryOpen(const std::string& address)
{
    std::function<void()> evict;
    {
        const std::lock_guard lock(mutex_);
        if (max_per_address_ != 0) {
            const auto it = per_address_.find(address);
            if (it != per_address_.end() && it->second >= max_per_address_) {
                return std::nullopt;
            }
        }
        if (open_ >= max_total_) {
            if (idle_.empty()) {
                return std::nullopt;
            }
            Held& oldest = *idle_.front();
            idle_.pop_front();
            oldest.idle.reset();
            oldest.evicted = true;
            evict = std::move(oldest.evict);
            Uncount(oldest.address);
        }
        if (max_per_address_ != 0) {
            ++per_address_[address];
        }
        ++open_;
    }
    if (evict) {
        evict();
    }
    auto held = std::make_unique<Held>();
    held->address = address;
    return Slot(*this, std::move(held));
}

void ConnectionLimits::Release(Held& held)
{
    const std::lock_guard lock(mutex_);
    if (held.idle) {
        idle_.erase(*held.idle);
    }
    if (!held.evicted) {
        Uncount(held.address);
    }
}

void ConnectionLimits::Uncount(const std::string& address)
{
    --open_;
    if (max_per_address_ != 0) {
        const auto it = per_address_.find(address);
        if (it != per_address_.end() && --it->second == 0) {
            per_address_.erase(it);
        }
    }
}

std::size_t ConnectionsThatFit(std::size_t wanted, std::size_t descriptors, unsigned loops)
{
    // Standard streams, lock, database files, listener, spare, and connections being replaced;
    // each loop's epoll, eventfd and timer.
    const std::size_t own = 32 + 4 * std::size_t{loops};
    return std::clamp<std::size_t>(descriptors > own ? descriptors - own : 1, 1, wanted);
}

}  // namespace tavernix::records
