/*
 * Keeps every accepted submission in one SQLite table and reads rankings back from it. The program
 * handles names as Windows-1251 bytes, but the table stores them as UTF-8. to_utf8 converts names
 * on the way in and to_cp1251 on the way out, and either throws sql::Error when a conversion
 * fails. add inserts through one reused prepared statement inside an immediate transaction, while
 * best_places and all prepare a fresh query on each call.
 */
#include "core/store.hpp"

#include "core/cp1251.hpp"

namespace tavernix::records {
namespace {

sql::Database open_database(const std::filesystem::path& dir)
{
    // Does nothing when the directory already exists.
    std::filesystem::create_directories(dir);
    sql::Database db(dir / Store::kFileName);
    // Waits up to 5000 ms for another connection's lock before reporting busy.
    db.exec("PRAGMA busy_timeout = 5000");
    db.exec("PRAGMA journal_mode = WAL");
    // FULL: an acknowledged submission survives a power cut too, not only a crash.
    db.exec("PRAGMA synchronous = FULL");
    // AUTOINCREMENT never reuses an id, so ids keep arrival order. The index serves best_places'
    // search for each name's minimum time, and the CHECK repeats the parser's 1..3 level rule.
    db.exec(R"(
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
    )");
    return db;
}

std::string to_utf8(std::string_view cp1251)
{
    auto text = cp1251_to_utf8(cp1251);
    if (!text) {
        throw sql::Error("name is not Windows-1251 text");
    }
    return *text;
}

std::string to_cp1251(std::string_view utf8)
{
    auto bytes = utf8_to_cp1251(utf8);
    if (!bytes) {
        throw sql::Error("stored name has no Windows-1251 form");
    }
    return *bytes;
}

}  // namespace

Store::Store(const std::filesystem::path& dir)
    : db_(open_database(dir)),
      insert_(db_, "INSERT INTO submissions (level, name, time, client) VALUES (?1, ?2, ?3, ?4)")
{
}

std::int64_t Store::add(const Submission& submission, std::string_view client)
{
    sql::Transaction tx(db_);
    // Resetting first drops any state or bindings left by a previous failed insert.
    insert_.reset();
    insert_.bind(1, std::int64_t{submission.level})
        .bind(2, to_utf8(submission.name))
        .bind(3, static_cast<double>(submission.time))
        .bind(4, client);
    // A successful INSERT steps to done, so the result is false. A failure throws, and tx's
    // destructor rolls back.
    insert_.step();
    // Read on the same connection straight after the step, before the commit, while no other
    // insert can run.
    const std::int64_t id = sqlite3_last_insert_rowid(db_.handle());
    insert_.reset();
    tx.commit();
    return id;
}

std::vector<Place> Store::best_places(int level)
{
    // For each name, the query keeps only the rows at that name's lowest time, and GROUP BY picks
    // the earliest id among them. The results are sorted by time, then by that id. For example,
    // Ann at 30 (ids 4 and 9) and Bob at 25 (id 7) give Bob 25/7, then Ann 30/4. Names compare as
    // UTF-8 bytes.
    sql::Statement query(db_, R"(
        SELECT name, time, MIN(id) AS first FROM submissions AS s
        WHERE level = ?1
          AND time = (SELECT MIN(time) FROM submissions WHERE level = ?1 AND name = s.name)
        GROUP BY name
        ORDER BY time, first
        LIMIT ?2)");
    query.bind(1, std::int64_t{level}).bind(2, static_cast<std::int64_t>(HotTen::kPlaces));
    std::vector<Place> places;
    while (query.step()) {
        // to_cp1251 throws on a stored name with no Windows-1251 form, which ends the whole read.
        places.push_back(Place{to_cp1251(query.column_text(0)),
                               static_cast<float>(query.column_double(1)), query.column_int(2)});
    }
    return places;
}

std::vector<StoredSubmission> Store::all()
{
    sql::Statement query(
        db_, "SELECT id, level, name, time, client, arrived_at FROM submissions ORDER BY id");
    std::vector<StoredSubmission> rows;
    while (query.step()) {
        rows.push_back(StoredSubmission{query.column_int(0),
                                        Submission{static_cast<int>(query.column_int(1)),
                                                   to_cp1251(query.column_text(2)),
                                                   static_cast<float>(query.column_double(3))},
                                        query.column_text(4), query.column_text(5)});
    }
    return rows;
}

}  // namespace tavernix::records
