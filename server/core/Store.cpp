#include "core/Store.h"

#include "core/Cp1251.h"
#include "core/Log.h"

namespace tavernix::records {
namespace {

sql::Database OpenDatabase(const std::filesystem::path& dir)
{
    sql::Database db(dir / Store::kFileName);
    // Waits up to 5000 ms for another connection's lock before a call fails as busy.
    db.Exec("PRAGMA busy_timeout = 5000");
    db.Exec("PRAGMA journal_mode = WAL");
    // FULL: an acknowledged submission survives a power cut too, not only a crash.
    db.Exec("PRAGMA synchronous = FULL");
    // IF NOT EXISTS makes reopening an existing file leave it unchanged. The (level, name, time,
    // id) index serves BestPlaces' per-name MIN(time) lookup.
    db.Exec(R"(
        CREATE TABLE IF NOT EXISTS submissions (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            level INTEGER NOT NULL CHECK (level BETWEEN 1 AND 3),
            name TEXT NOT NULL,
            time REAL NOT NULL,
            client TEXT NOT NULL,
            arrived_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
        );
        CREATE INDEX IF NOT EXISTS submissions_by_name
            ON submissions (level, name, time, id);
        CREATE TABLE IF NOT EXISTS used_tickets (
            id INTEGER PRIMARY KEY,
            issued_ms INTEGER NOT NULL
        );
        CREATE INDEX IF NOT EXISTS used_tickets_by_age ON used_tickets (issued_ms);
    )");
    return db;
}

std::string ToUtf8(std::string_view cp1251)
{
    auto text = Cp1251ToUtf8(cp1251);
    if (!text) {
        // Thrown inside Add, this unwinds the Transaction, so the whole batch rolls back.
        throw sql::Error("name is not Windows-1251 text");
    }
    return *text;
}

}  // namespace

// The statements are prepared on db_ in the initialiser list, so db_ must stay declared before
// them in the class.
Store::Store(const std::filesystem::path& dir)
    : db_(OpenDatabase(dir)),
      insert_(db_, "INSERT INTO submissions (level, name, time, client) VALUES (?1, ?2, ?3, ?4)"),
      use_ticket_(db_, "INSERT OR IGNORE INTO used_tickets (id, issued_ms) VALUES (?1, ?2)"),
      forget_tickets_(db_, "DELETE FROM used_tickets WHERE issued_ms < ?1")
{
}

std::vector<std::int64_t> Store::Add(const std::vector<Row>& rows, std::int64_t expired_before_ms)
{
    sql::Transaction tx(db_);
    // Reset first, because a Step that threw in an earlier Add leaves the statement unreset.
    forget_tickets_.Reset();
    // With the default cutoff of 0, only tickets stamped before 0 ms are deleted.
    forget_tickets_.Bind(1, expired_before_ms);
    forget_tickets_.Step();
    forget_tickets_.Reset();
    std::vector<std::int64_t> ids;
    ids.reserve(rows.size());
    for (const Row& row : rows) {
        if (row.ticket) {
            use_ticket_.Reset();
            // The id's 64 bits as SQLite's signed integer.
            use_ticket_.Bind(1, static_cast<std::int64_t>(row.ticket->id))
                .Bind(2, row.ticket->issued_ms);
            use_ticket_.Step();
            use_ticket_.Reset();
            // INSERT OR IGNORE changes no row when the id is already present. That happens if an
            // earlier Add stored it, or an earlier row of this batch did. Example: rows A and B
            // carry one ticket id, so ids come out as [new id, kTicketUsed].
            if (sqlite3_changes(db_.Handle()) == 0) {
                ids.push_back(kTicketUsed);
                continue;
            }
        }
        insert_.Reset();
        insert_.Bind(1, std::int64_t{row.submission.level})
            .Bind(2, ToUtf8(row.submission.name))
            .Bind(3, static_cast<double>(row.submission.time))
            .Bind(4, row.client);
        insert_.Step();
        // AUTOINCREMENT ids are positive and never reused, so they differ from kTicketUsed and
        // rise with arrival.
        ids.push_back(sqlite3_last_insert_rowid(db_.Handle()));
    }
    insert_.Reset();
    tx.Commit();
    return ids;
}

std::vector<Place> Store::BestPlaces(int level)
{
    // The subquery keeps only each name's fastest rows. GROUP BY with MIN(id) then picks the
    // earliest of those on ties, and the result is ranked by time and then arrival, at most
    // kPlaces rows.
    sql::Statement query(db_, R"(
        SELECT name, time, MIN(id) AS first FROM submissions AS s
        WHERE level = ?1
          AND time = (SELECT MIN(time) FROM submissions WHERE level = ?1 AND name = s.name)
        GROUP BY name
        ORDER BY time, first
        LIMIT ?2)");
    query.Bind(1, std::int64_t{level}).Bind(2, static_cast<std::int64_t>(HotTen::kPlaces));
    std::vector<Place> places;
    while (query.Step()) {
        const std::int64_t id = query.ColumnInt(2);
        // A row edited by hand must not keep the server from starting.
        Cp1251Text name = Utf8ToCp1251(query.ColumnText(0));
        if (!name.exact) {
            LogWarning("the name in row " + std::to_string(id) + " of level " +
                       std::to_string(level) +
                       " has characters with no Windows-1251 form; they show as ?");
        }
        places.push_back(
            Place{std::move(name.bytes), static_cast<float>(query.ColumnDouble(1)), id});
    }
    return places;
}

}  // namespace tavernix::records
