/*
 * Push appends a request and its callback under the mutex from any thread and wakes the one Run
 * thread. Run takes up to kMaxBatch items at a time, answers them together through
 * AnswerSubmissions outside the lock, then calls each item's deliver in queue order. Stop sets a
 * flag that Run checks before each batch.
 */
#include "app/SubmissionQueue.h"

#include "core/Log.h"

#include <algorithm>
#include <iterator>

namespace tavernix::records {

void SubmissionQueue::Push(const Request& request, Deliver deliver)
{
    {
        const std::lock_guard lock(mutex_);
        items_.push_back(Item{request, std::move(deliver)});
    }
    // Notified after the lock is released, so the woken thread does not block again on the mutex.
    wake_.notify_one();
}

void SubmissionQueue::Run()
{
    std::vector<Item> batch;
    std::vector<Request> requests;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // stopping_ is checked first, so Stop ends the loop even while items are still
            // waiting.
            wake_.wait(lock, [this] { return stopping_ || !items_.empty(); });
            if (stopping_) {
                return;
            }
            // With 700 queued, 512 are taken and 188 stay; the next pass finds items_ non-empty
            // and does not wait.
            const auto n = static_cast<std::ptrdiff_t>(std::min(items_.size(), kMaxBatch));
            batch.assign(std::make_move_iterator(items_.begin()),
                         std::make_move_iterator(items_.begin() + n));
            items_.erase(items_.begin(), items_.begin() + n);
        }
        requests.clear();
        for (const Item& item : batch) {
            requests.push_back(item.request);
        }
        std::vector<Answer> answers;
        try {
            answers = AnswerSubmissions(service_, requests);
        } catch (const std::exception& e) {
            LogProblem(std::string("submissions failed: ") + e.what());
            // Every item still gets an answer, so no delivery is left hanging when storing throws.
            answers.assign(batch.size(), TextAnswer(500, "internal error"));
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            // answers[i] belongs to batch[i]; the order of requests is the order of batch.
            batch[i].deliver(std::move(answers[i]));
        }
        batch.clear();
    }
}

void SubmissionQueue::Stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
}

}  // namespace tavernix::records
