#pragma once

#include "app/Router.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace tavernix::records {

// Submissions wait here for the thread that stores them, which takes all that have queued up at
// once: one transaction, one write to disk, for all of them. The front keeps at most one per
// connection here (a connection reads nothing more until answered), so the connection caps bound
// the queue.
class SubmissionQueue {
public:
    // Gets the answer, on the storing thread.
    using Deliver = std::function<void(Answer)>;

    // Submissions stored in one transaction at most; more wait for the next.
    static constexpr std::size_t kMaxBatch = 512;

    explicit SubmissionQueue(RecordsService& service) : service_(service) {}

    // From any thread. The request's views must stay valid until `deliver` has been called.
    void Push(const Request& request, Deliver deliver);

    // Stores and answers until Stop(); what is still queued then is dropped unanswered.
    void Run();

    // From any thread; Run() returns once the batch in hand is answered.
    void Stop();

private:
    struct Item {
        Request request;
        Deliver deliver;
    };

    RecordsService& service_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Item> items_;
    bool stopping_ = false;
};

}  // namespace tavernix::records
