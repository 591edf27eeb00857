/*
 * Runs the real server under heavy concurrent submission and checks that no record is lost, both
 * when it is stopped normally and when it is killed with SIGKILL mid-load. Each test starts a
 * ServerProcess on a temporary data folder and has kThreads threads submit the keys that KeyFor
 * generates. It then compares the keys read back from the database by StoredKeys with what was
 * sent or acknowledged. FilesFrom rebuilds the expected records files from the stored rows, so the
 * files the server served can be checked against the database. The server lives in a braced block,
 * so the database is read only after the process has ended.
 */
#include "RecordsClient.h"
#include "ServerProcess.h"
#include "StoredRows.h"
#include "TempDir.h"
#include "core/Cp1251.h"
#include "core/HotTen.h"
#include "core/RecordsFile.h"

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

// Also enters KeyFor's time formula, so changing it changes every generated time.
constexpr int kThreads = 6;

struct Key {
    int level;
    std::string name;
    float time;
    auto operator<=>(const Key&) const = default;
};

// Distinct times, so the expected order is beyond doubt.
Key KeyFor(int thread, int n)
{
    // Example: thread 2, n 5 gives level 1 + 7 % 3 = 2, name "t2-5" and time 20 + 32 / 4 = 28.0. n
    // * kThreads + thread is unique for each (thread, n), and quarter steps are exact in float.
    // With 6 threads of 40 keys, each of levels 1 to 3 receives exactly 80 keys.
    return {1 + (thread + n) % 3, "t" + std::to_string(thread) + "-" + std::to_string(n),
            20.0f + static_cast<float>(n * kThreads + thread) / 4};
}

// A set collapses a row stored twice into one key, so comparisons built on this check which keys
// are present, not how many times.
std::set<Key> StoredKeys(const std::filesystem::path& data)
{
    std::set<Key> keys;
    for (const auto& row : StoredRows(data)) {
        keys.insert({row.level, row.name, row.time});
    }
    return keys;
}

// The three files a restart must serve, derived from what the database holds.
std::vector<std::string> FilesFrom(const std::filesystem::path& data)
{
    std::array<HotTen, kLevels> tables;
    for (const auto& row : StoredRows(data)) {
        // Rows are indexed by level - 1, so every stored level must lie in 1..kLevels. Names go in
        // as Cp1251 bytes, the form the rendered file carries.
        tables[row.level - 1].Offer({Utf8ToCp1251(row.name).bytes, row.time, row.id});
    }
    std::vector<std::string> files;
    for (const auto& t : tables) {
        // Produces one file per level, in level order, which matches how the tests fill `served`.
        files.push_back(RenderRecordsFile(t.Places()));
    }
    return files;
}

TEST(RecordsServerLoad, ConcurrentSubmissionsLoseNothing)
{
    TempDir tmp;
    const auto data = tmp.Path() / "data";
    std::set<Key> sent;
    std::vector<std::string> served;
    {
        // With every submission coming from one loopback address, all 240 must still answer 200
        // under this setting.
        ServerProcess server(data, {"--rate-limit", "0"});
        std::atomic<int> failures = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int n = 0; n < 40; ++n) {
                    const Key k = KeyFor(t, n);
                    if (Submit(server.port(), k.level, k.name, k.time) != 200) {
                        ++failures;
                    }
                }
            });
        }
        for (auto& th : threads) {
            th.join();
        }
        EXPECT_EQ(failures, 0);
        // The files are fetched while the server still runs; leaving the block stops it with
        // SIGTERM before the database is read.
        for (int level = 1; level <= kLevels; ++level) {
            served.push_back(RecordsFile(server.port(), level));
        }
    }
    for (int t = 0; t < kThreads; ++t) {
        for (int n = 0; n < 40; ++n) {
            sent.insert(KeyFor(t, n));
        }
    }
    EXPECT_EQ(StoredKeys(data), sent);
    EXPECT_EQ(served, FilesFrom(data));
    for (const auto& file : served) {
        const auto listed = Names(file);
        // With 80 submissions per level, every level must list its full ten places.
        ASSERT_EQ(listed.size(), 10u);
        // 80 submissions per level: no free place may be left.
        EXPECT_EQ(listed.back().front(), 't') << listed.back();
    }
}

TEST(RecordsServerLoad, EveryAcknowledgedRecordSurvivesSigkill)
{
    TempDir tmp;
    const auto data = tmp.Path() / "data";
    std::mutex mutex;
    std::set<Key> acknowledged;
    {
        ServerProcess server(data, {"--rate-limit", "0"});
        // Read by every worker before each submission; it is set only after the kill, so workers
        // also stop on their own when Submit reports no answer.
        std::atomic<bool> down = false;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int n = 0; !down; ++n) {
                    const Key k = KeyFor(t, n);
                    const int status = Submit(server.port(), k.level, k.name, k.time);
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
            // The check takes the mutex because workers insert into the same set concurrently.
            if (acknowledged.size() >= 150) {
                break;
            }
        }
        // Killing first means any request still in flight loses its answer. A worker has at most
        // one request pending, which bounds the unacknowledged extras to kThreads below.
        server.Kill();
        down = true;
        for (auto& th : threads) {
            th.join();
        }
    }
    // At least one acknowledged record per thread on average shows that the kill landed after real
    // load had started.
    ASSERT_GE(acknowledged.size(), static_cast<std::size_t>(kThreads));

    std::vector<std::string> served;
    {
        ServerProcess restarted(data, {"--rate-limit", "0"});
        for (int level = 1; level <= kLevels; ++level) {
            served.push_back(RecordsFile(restarted.port(), level));
            // Ten places of two fields each (name and time) make 20 fields per file, which holds
            // whether a place is taken or free.
            EXPECT_EQ(Fields(served.back()).size(), 20u) << served.back();
        }
        EXPECT_EQ(restarted.Stop(), 0);
    }
    const auto stored = StoredKeys(data);
    EXPECT_TRUE(
        std::includes(stored.begin(), stored.end(), acknowledged.begin(), acknowledged.end()));
    // Anything beyond the acknowledged ones was committed but its answer was cut off.
    EXPECT_LE(stored.size(), acknowledged.size() + kThreads);
    EXPECT_EQ(served, FilesFrom(data));
}

}  // namespace
}  // namespace tavernix::records::testing
