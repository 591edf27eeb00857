/*
 * Loads the server from several client threads, then checks the database directly through Store
 * that nothing acknowledged was lost, both under normal load and after the process is killed with
 * SIGKILL. The served files are compared with files rebuilt from the stored rows through HotTen
 * and render_records_file. The ranking the server gives out must therefore match the database,
 * including after a restart.
 */
#include "core/records_file.hpp"
#include "core/store.hpp"
#include "records_client.hpp"
#include "server_process.hpp"
#include "temp_dir.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

namespace tavernix::records::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kThreads = 6;

// The defaulted <=> orders Keys, so they can live in std::set, and sent, stored and acknowledged
// sets compare directly.
struct Key {
    int level;
    std::string name;
    float time;
    auto operator<=>(const Key&) const = default;
};

// Distinct times, so the expected order is beyond doubt.
Key key_for(int thread, int n)
{
    // Levels cycle through 1 to 3, and names are unique per thread and index. The time is 20 +
    // (n·6 + t)/4, distinct for each pair; for example, thread 2 and n 3 give 20 + 20/4 = 25.
    return {1 + (thread + n) % 3, "t" + std::to_string(thread) + "-" + std::to_string(n),
            20.0f + static_cast<float>(n * kThreads + thread) / 4};
}

std::set<Key> stored_keys(const std::filesystem::path& data)
{
    Store store(data);
    std::set<Key> keys;
    for (const auto& row : store.all()) {
        keys.insert({row.submission.level, row.submission.name, row.submission.time});
    }
    return keys;
}

// The three files a restart must serve, derived from what the database holds.
std::vector<std::string> files_from(const std::filesystem::path& data)
{
    Store store(data);
    // Rows are offered with their ids, level n going to table n − 1.
    std::array<HotTen, kLevels> tables;
    for (const auto& row : store.all()) {
        tables[row.submission.level - 1].offer({row.submission.name, row.submission.time, row.id});
    }
    std::vector<std::string> files;
    for (const auto& t : tables) {
        files.push_back(render_records_file(t.places()));
    }
    return files;
}

TEST(RecordsServerLoad, ConcurrentSubmissionsLoseNothing)
{
    TempDir tmp;
    const auto data = tmp.path() / "data";
    std::set<Key> sent;
    std::vector<std::string> served;
    {
        ServerProcess server(data, {"--rate-limit", "0"});
        std::atomic<int> failures = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                auto cli = server.client();
                for (int n = 0; n < 40; ++n) {
                    const Key k = key_for(t, n);
                    if (submit(cli, k.level, k.name, k.time) != 200) {
                        ++failures;
                    }
                }
            });
        }
        for (auto& th : threads) {
            th.join();
        }
        // 40 submissions come from each of 6 threads; any status other than 200, no answer
        // included, counts as a failure.
        EXPECT_EQ(failures, 0);
        auto cli = server.client();
        for (int level = 1; level <= kLevels; ++level) {
            served.push_back(records_file(cli, level));
        }
    }
    for (int t = 0; t < kThreads; ++t) {
        for (int n = 0; n < 40; ++n) {
            sent.insert(key_for(t, n));
        }
    }
    EXPECT_EQ(stored_keys(data), sent);
    EXPECT_EQ(served, files_from(data));
    for (const auto& file : served) {
        const auto listed = names(file);
        ASSERT_EQ(listed.size(), 10u);
        // 80 submissions per level: no free place may be left.
        EXPECT_EQ(listed.back().front(), 't') << listed.back();
    }
}

TEST(RecordsServerLoad, EveryAcknowledgedRecordSurvivesSigkill)
{
    TempDir tmp;
    const auto data = tmp.path() / "data";
    std::mutex mutex;
    std::set<Key> acknowledged;
    {
        ServerProcess server(data, {"--rate-limit", "0"});
        std::atomic<bool> down = false;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                auto cli = server.client();
                // Only a 200 counts as acknowledged; other refusals are skipped and the thread
                // keeps going.
                for (int n = 0; !down; ++n) {
                    const Key k = key_for(t, n);
                    const int status = submit(cli, k.level, k.name, k.time);
                    if (status == 200) {
                        const std::lock_guard lock(mutex);
                        acknowledged.insert(k);
                    } else if (status == 0) {
                        return;  // the server is gone
                    }
                }
            });
        }
        // Kill it once it is well into the load (or after 10 s on a very busy machine).
        for (int i = 0; i < 1000; ++i) {
            std::this_thread::sleep_for(10ms);
            const std::lock_guard lock(mutex);
            if (acknowledged.size() >= 150) {
                break;
            }
        }
        // The kill comes before down is set, so threads are still submitting when the process
        // dies.
        server.kill();
        down = true;
        for (auto& th : threads) {
            th.join();
        }
    }
    // At least six acknowledgements are required, so the survival checks below have something to
    // check.
    ASSERT_GE(acknowledged.size(), static_cast<std::size_t>(kThreads));

    std::vector<std::string> served;
    {
        ServerProcess restarted(data, {"--rate-limit", "0"});
        auto cli = restarted.client();
        for (int level = 1; level <= kLevels; ++level) {
            served.push_back(records_file(cli, level));
            // Each file served after the restart must still hold 20 fields: ten names and ten
            // times.
            EXPECT_EQ(fields(served.back()).size(), 20u) << served.back();
        }
        EXPECT_EQ(restarted.stop(), 0);
    }
    const auto stored = stored_keys(data);
    EXPECT_TRUE(
        std::includes(stored.begin(), stored.end(), acknowledged.begin(), acknowledged.end()));
    // Anything beyond the acknowledged ones was committed but its answer was cut off.
    EXPECT_LE(stored.size(), acknowledged.size() + kThreads);
    EXPECT_EQ(served, files_from(data));
}

}  // namespace
}  // namespace tavernix::records::testing
