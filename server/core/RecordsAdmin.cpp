/*
 * Opens the store's SQLite file for the operator and runs plain SQL on it: one query for each
 * name's best row in a level, and one transaction that deletes a name's rows.
 */
#include "core/RecordsAdmin.h"

#include "core/Store.h"

namespace tavernix::records {
namespace {

sql::Database OpenExisting(const std::filesystem::path& dir)
{
    const std::filesystem::path file = dir / Store::kFileName;
    if (!std::filesystem::exists(file)) {
        throw sql::Error("no database in " + dir.string());
    }
    sql::Database db(file);
    // The server may be committing at this moment.
    db.Exec("PRAGMA busy_timeout = 5000");
    return db;
}

}  // namespace

RecordsAdmin::RecordsAdmin(const std::filesystem::path& dir) : db_(OpenExisting(dir)) {}

std::vector<RecordsAdmin::Best> RecordsAdmin::BestOfLevel(int level)
{
    // The subquery picks, per name, the row with the lowest time and then the lowest id. If A has
    // 30.0 at id 5 and 30.0 at id 2, only id 2 is listed.
    sql::Statement query(db_, R"(
        SELECT name, time, client, arrived_at FROM submissions AS s
        WHERE level = ?1
          AND id = (SELECT id FROM submissions WHERE level = ?1 AND name = s.name
                    ORDER BY time, id LIMIT 1)
        ORDER BY time, id)");
    query.Bind(1, std::int64_t{level});
    std::vector<Best> best;
    while (query.Step()) {
        best.push_back(Best{level, query.ColumnText(0), query.ColumnDouble(1), query.ColumnText(2),
                            query.ColumnText(3)});
    }
    return best;
}

std::size_t RecordsAdmin::Remove(int level, const std::string& name)
{
    sql::Transaction tx(db_);
    sql::Statement remove(db_, "DELETE FROM submissions WHERE level = ?1 AND name = ?2");
    remove.Bind(1, std::int64_t{level}).Bind(2, name);
    remove.Step();
    // The count of rows the DELETE removed is read on this connection before the commit.
    const auto removed = static_cast<std::size_t>(sqlite3_changes(db_.Handle()));
    tx.Commit();
    return removed;
}

}  // namespace tavernix::records
