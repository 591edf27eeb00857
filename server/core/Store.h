#pragma once

#include "core/HotTen.h"
#include "core/Record.h"
#include "core/Sqlite.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tavernix::records {

// Every accepted submission, in SQLite (WAL, full sync). Not thread-safe: callers serialise.
class Store {
public:
    static constexpr const char* kFileName = "records.sqlite3";

    // Opens or creates the database in an existing folder, with the schema when missing.
    explicit Store(const std::filesystem::path& dir);

    struct Row {
        Submission submission;
        std::string_view client;
    };

    // Stores all rows in one transaction, committed before it returns (or throws sql::Error with
    // nothing stored). The ids, in the rows' order, order submissions by arrival.
    std::vector<std::int64_t> Add(const std::vector<Row>& rows);

    // Each name's best time in a level (first arrival on ties), best ten first. A stored name with
    // no Windows-1251 form shows with "?" for what cannot be written, and is logged.
    std::vector<Place> BestPlaces(int level);

private:
    sql::Database db_;
    sql::Statement insert_;
};

}  // namespace tavernix::records
