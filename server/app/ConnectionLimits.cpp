/*
 * Counts open connections in total and per address under one mutex, handing each accepted
 * connection a movable Slot whose destructor returns its count. Connections marked idle sit in an
 * intrusive doubly linked list, longest idle first; when the total is full, TryOpen takes over the
 * longest-idle one's count and runs its evict callback outside the lock.
 */
#include "app/ConnectionLimits.h"

#include <algorithm>

namespace tavernix::records {

ConnectionLimits::Slot::Slot(ConnectionLimits& limits, std::unique_ptr<Held> held)
    : limits_(&limits), held_(std::move(held))
{
}

// The source's limits_ is set to null, so only one Slot releases the count.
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

void ConnectionLimits::Slot::OnEvict(std::function<void()> evict)
{
    const std::lock_guard lock(limits_->mutex_);
    held_->evict = std::move(evict);
}

void ConnectionLimits::Slot::MarkIdle()
{
    const std::lock_guard lock(limits_->mutex_);
    // An evicted connection is never queued again, and an idle one is not appended twice.
    if (!held_->evicted && !held_->idle) {
        limits_->Append(*held_);
    }
}

void ConnectionLimits::Slot::MarkBusy()
{
    const std::lock_guard lock(limits_->mutex_);
    if (held_->idle) {
        limits_->Unlink(*held_);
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
        // A per-address limit of 0 turns per-address counting off.
        if (max_per_address_ != 0) {
            const auto it = per_address_.find(address);
            if (it != per_address_.end() && it->second >= max_per_address_) {
                return std::nullopt;
            }
        }
        if (open_ >= max_total_) {
            if (!idle_longest_) {
                return std::nullopt;
            }
            // The oldest idle connection is marked evicted and uncounted now, so its later Release
            // does not uncount it a second time.
            Held& oldest = *idle_longest_;
            Unlink(oldest);
            oldest.evicted = true;
            evict = std::move(oldest.evict);
            Uncount(oldest.address);
        }
        if (max_per_address_ != 0) {
            ++per_address_[address];
        }
        ++open_;
    }
    // The callback runs after the lock is released, so it may call back into this object without
    // waiting on the mutex.
    if (evict) {
        evict();
    }
    // The Held sits on the heap so the idle list's pointers to it stay valid while the Slot moves.
    auto held = std::make_unique<Held>();
    held->address = address;
    return Slot(*this, std::move(held));
}

void ConnectionLimits::Release(Held& held)
{
    const std::lock_guard lock(mutex_);
    if (held.idle) {
        Unlink(held);
    }
    if (!held.evicted) {
        Uncount(held.address);
    }
}

void ConnectionLimits::Append(Held& held)
{
    held.idle = true;
    held.older = idle_newest_;
    held.newer = nullptr;
    (idle_newest_ ? idle_newest_->newer : idle_longest_) = &held;
    idle_newest_ = &held;
}

void ConnectionLimits::Unlink(Held& held)
{
    (held.older ? held.older->newer : idle_longest_) = held.newer;
    (held.newer ? held.newer->older : idle_newest_) = held.older;
    held.idle = false;
    held.older = held.newer = nullptr;
}

void ConnectionLimits::Uncount(const std::string& address)
{
    --open_;
    if (max_per_address_ != 0) {
        const auto it = per_address_.find(address);
        // An address's entry is erased at zero, so the map holds only addresses that have open
        // connections.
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
    // For example, with 1024 descriptors and 4 loops, own is 48 and up to 976 connections fit; if
    // descriptors do not exceed own, the result is still 1.
    return std::clamp<std::size_t>(descriptors > own ? descriptors - own : 1, 1, wanted);
}

}  // namespace tavernix::records
