/*
 * Checks that SubmissionQueue answers submissions through each push's callback, in the order they
 * were pushed, once Run is taking them on a separate thread. It also checks that a queue stopped
 * before Run answers nothing and stores nothing.
 */
#include "app/SubmissionQueue.h"

#include "GameRecord.h"
#include "TempDir.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace tavernix::records {
namespace {

using namespace std::chrono_literals;

TEST(SubmissionQueue, AnswersEachInTheOrderQueued)
{
    testing::TempDir tmp;
    RecordsService service(tmp.Path(), ServiceSettings{{}, 2, 100, {RecordsMode::Open}});
    SubmissionQueue queue(service);
    const std::vector<std::string> targets = {
        testing::SubmitTarget(1, "Ann", 40), testing::SubmitTarget(1, "Bob", 41),
        testing::SubmitTarget(1, "Cid", 42),  // a third from the same client: over the limit
        testing::SubmitTarget(1, "Ann", 40),  // Ann's again: answered as the first was
    };
    std::mutex mutex;
    // Callbacks may run on the storing thread, so `delivered` is guarded by the mutex; each entry
    // pairs the request's index with the status it got.
    std::vector<std::pair<std::size_t, int>> delivered;
    const auto push = [&](std::size_t i) {
        queue.Push(Request{"GET", targets[i], "10.0.0.1", {}}, [&, i](Answer answer) {
            const std::lock_guard lock(mutex);
            delivered.emplace_back(i, answer.status);
        });
    };
    push(0);
    push(1);  // both wait for the storing thread, which takes them together
    std::thread storing([&] { queue.Run(); });
    push(2);
    push(3);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waits until all four have answers or ten seconds pass, looking every millisecond and
    // releasing the lock between looks.
    for (;;) {
        {
            const std::lock_guard lock(mutex);
            if (delivered.size() == targets.size() || std::chrono::steady_clock::now() > deadline) {
                break;
            }
        }
        std::this_thread::sleep_for(1ms);
    }
    // Stop comes before join, since Run does not return until the queue is stopped.
    queue.Stop();
    storing.join();
    const std::vector<std::pair<std::size_t, int>> expected = {
        {0, 200}, {1, 200}, {2, 429}, {3, 200}};
    EXPECT_EQ(delivered, expected);
    // Ann's 40 leads the table, so Bob's 41 is second.
    EXPECT_EQ(testing::Names(*service.File(1))[1], "Bob");
}

TEST(SubmissionQueue, StopsWithWorkLeftUnanswered)
{
    testing::TempDir tmp;
    RecordsService service(tmp.Path(), ServiceSettings{{}, 10, 100000, {RecordsMode::Open}});
    SubmissionQueue queue(service);
    queue.Stop();
    std::atomic<int> answered = 0;
    const std::string target = testing::SubmitTarget(1, "Late", 40);
    queue.Push(Request{"GET", target, "c", {}}, [&](Answer) { ++answered; });
    queue.Run();  // returns at once
    EXPECT_EQ(answered, 0);
    // Nothing was stored: level 1's top place is still free.
    EXPECT_EQ(testing::Names(*service.File(1)).front(), testing::kFree);
}

}  // namespace
}  // namespace tavernix::records
