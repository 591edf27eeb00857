#pragma once

#include "app/SubmissionQueue.h"
#include "core/Log.h"
#include "core/RecordsService.h"
#include "core/Settings.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// clang-format off
// Asio of Boost 1.74 uses std::exchange without including <utility>, which C++20 needs.
#include <utility>
#include <boost/asio/basic_stream_socket.hpp>
#include <boost/asio/basic_waitable_timer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/wait_traits.hpp>
// clang-format on

// What the listener and the sessions share: the event loops and the settings.
namespace tavernix::records::front {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
// Sockets and timers tied to their loop's own executor type, not a type-erased one.
using Executor = asio::io_context::executor_type;
using Socket = asio::basic_stream_socket<tcp, Executor>;
using Timer = asio::basic_waitable_timer<Clock, asio::wait_traits<Clock>, Executor>;

// The request log lines of one event loop, written together once the handlers that are ready
// have run: one write for many requests.
class LogBatch {
public:
    static constexpr std::size_t kBatchBytes = 64 * 1024;

    explicit LogBatch(asio::io_context& context) : context_(context) {}

    void Add(const std::string& line)
    {
        if (lines_.empty()) {
            asio::post(context_, [this] { Flush(); });
        }
        lines_ += line;
        if (lines_.size() >= kBatchBytes) {
            Flush();
        }
    }

    void Flush()
    {
        WriteLogLines(lines_);
        lines_.clear();
    }

private:
    asio::io_context& context_;
    std::string lines_;
};

class Session;

// An event loop and what belongs to it; run by one thread, so nothing here needs a lock.
struct Loop {
    explicit Loop(Clock::duration sweep_every) : sweep_every(sweep_every) {}

    // Closes the connections whose time is up, again and again until the loop stops.
    void Sweep();

    asio::io_context context{1};
    LogBatch log{context};
    std::vector<std::weak_ptr<Session>> sessions;
    Clock::duration sweep_every;
    Timer sweeper{context.get_executor()};
};

// What every session reads; outlives them all.
struct Shared {
    RecordsService& service;
    FrontSettings settings;
    SubmissionQueue& submissions;
};

}  // namespace tavernix::records::front
