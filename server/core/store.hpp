#pragma once

#include "core/hot_ten.hpp"
#include "core/record.hpp"
#include "core/sqlite.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavernix::records {

struct StoredSubmission {
    std::int64_t id = 0;
    Submission submission;
    std::string client;
    std::string arrived_at;  // UTC, ISO 8601
};

// Every accepted submission, in SQLite (WAL, full sync). Not thread-safe: callers serialise.
class Store {
public:
    static constexpr const char* kFileName = "records.sqlite3";

    // Creates the directory and the schema when missing.
    explicit Store(const std::filesystem::path& dir);

    // Commits before returning; the id orders submissions by arrival.
    std::int64_t add(const Submission& submission, std::string_view client);

    // Each name's best time in a level (first arrival on ties), best ten first.
    std::vector<Place> best_places(int level);

    std::vector<StoredSubmission> all();

private:
    sql::Database db_;
    sql::Statement insert_;
};

}  // namespace tavernix::records
