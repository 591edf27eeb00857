#pragma once

#include "core/HotTen.h"
#include "core/Record.h"
#include "core/Sqlite.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace tavernix::records {

// Every accepted submission, in SQLite (WAL, full sync). Not thread-safe: callers serialise.
class Store {
public:
    static constexpr const char* kFileName = "records.sqlite3";

    // Opens or creates the database in an existing folder, with the schema when missing.
    explicit Store(const std::filesystem::path& dir);

    // The deal ticket a proven record used up: kept until it expires, so it is used once.
    struct Ticket {
        std::uint64_t id = 0;
        std::int64_t issued_ms = 0;
    };

    struct Row {
        Submission submission;
        std::string_view client;
        std::optional<Ticket> ticket{};  // verified mode only
    };

    // The id of a row not stored because its ticket was used already.
    static constexpr std::int64_t kTicketUsed = 0;

    // Stores all rows in one transaction, committed before it returns (or throws sql::Error with
    // nothing stored). The ids, in the rows' order, order submissions by arrival; a row whose
    // ticket an earlier row (stored before or in this call) used is not stored: kTicketUsed. The
    // same transaction forgets the tickets issued before `expired_before_ms`, which no longer
    // verify anyway.
    std::vector<std::int64_t> Add(const std::vector<Row>& rows, std::int64_t expired_before_ms = 0);

    // Each name's best time in a level (first arrival on ties), best ten first. A stored name with
    // no Windows-1251 form shows with "?" for what cannot be written, and is logged.
    std::vector<Place> BestPlaces(int level);

private:
    sql::Database db_;
    sql::Statement insert_;
    sql::Statement use_ticket_;
    sql::Statement forget_tickets_;
};

}  // namespace tavernix::records
