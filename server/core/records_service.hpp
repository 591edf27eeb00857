#pragma once

#include "core/hot_ten.hpp"
#include "core/rate_limiter.hpp"
#include "core/record.hpp"
#include "core/store.hpp"

#include <array>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace tavernix::records {

// The records server without HTTP: takes submissions, keeps the three files ready to send.
class RecordsService {
public:
    enum class Status { Accepted, Invalid, TooMany, StoreFailed };
    struct Outcome {
        Status status;
        std::string message;
    };

    RecordsService(const std::filesystem::path& data_dir, TimeLimits limits,
                   std::size_t rate_limit);

    // Safe from any thread. Accepted means committed to disk and shown in the file.
    Outcome submit(std::string_view target, const std::string& client);

    // The current bytes of records_<level>.dat; level 1 to 3.
    std::shared_ptr<const std::string> file(int level) const;

private:
    void publish(int level);

    TimeLimits limits_;
    RateLimiter limiter_;
    std::mutex store_mutex_;  // one connection, one writer: guards store_ and tables_
    Store store_;
    std::array<HotTen, kLevels> tables_;
    std::array<std::atomic<std::shared_ptr<const std::string>>, kLevels> files_;
};

}  // namespace tavernix::records
