/*
 * Reads the submissions table straight from the database file in a data directory, so tests can
 * check what the store wrote without going through the store's own reading code.
 */
#pragma once

#include "core/Record.h"
#include "core/Sqlite.h"
#include "core/Store.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tavernix::records::testing {

struct StoredRow {
    std::int64_t id = 0;
    int level = 0;
    std::string name;  // UTF-8, as stored
    float time = 0;
    std::string client;
    std::string arrived_at;
};

// Every row of the submissions table, read as an operator would, in arrival order.
inline std::vector<StoredRow> StoredRows(const std::filesystem::path& data_dir)
{
    sql::Database db(data_dir / Store::kFileName);
    sql::Statement query(
        db, "SELECT id, level, name, time, client, arrived_at FROM submissions ORDER BY id");
    std::vector<StoredRow> rows;
    while (query.Step()) {
        // Level and time are read as the wider column types and then narrowed, so time comes back
        // as the nearest float, which is what the tests' comparisons with float literals rely on.
        rows.push_back(StoredRow{query.ColumnInt(0), static_cast<int>(query.ColumnInt(1)),
                                 query.ColumnText(2), static_cast<float>(query.ColumnDouble(3)),
                                 query.ColumnText(4), query.ColumnText(5)});
    }
    return rows;
}

}  // namespace tavernix::records::testing
