/*
 * Wraps the SQLite C API in objects that own their handles and throw on failure. A Database owns
 * the connection. Each Statement prepared on it keeps a reference back to it, so its errors can
 * quote the connection's message. A Transaction opens a write transaction that its destructor
 * rolls back unless Commit ran. Each failed call is turned into an Error carrying SQLite's latest
 * message.
 */
#include "core/Sqlite.h"

namespace tavernix::records::sql {
namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what)
{
    // A null handle means sqlite3_open_v2 could not allocate a connection, so there is no message
    // to read.
    throw Error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

Database::Database(const std::filesystem::path& file)
{
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The handle is kept before rc is checked: SQLite can return a handle even when opening fails,
    // and db_ then closes it as the constructor throws.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        Fail(raw, "cannot open " + file.string());
    }
    sqlite3_extended_result_codes(raw, 1);
}

void Database::Exec(const char* sql)
{
    // sqlite3_exec runs each statement of the text in turn and stops at the first failure, so one
    // call can apply a whole schema script.
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(db_.get(), std::string("cannot run ") + sql);
    }
}

Statement::Statement(Database& db, const char* sql) : db_(db)
{
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db.Handle(), sql, -1, &raw, nullptr);
    // Kept before the check, for the same reason as in Database.
    stmt_.reset(raw);
    if (rc != SQLITE_OK) {
        Fail(db.Handle(), std::string("cannot prepare ") + sql);
    }
}

void Statement::Check(int rc, const char* what) const
{
    if (rc != SQLITE_OK) {
        Fail(db_.Handle(), what);
    }
}

Statement& Statement::Bind(int index, std::int64_t value)
{
    Check(sqlite3_bind_int64(stmt_.get(), index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, double value)
{
    Check(sqlite3_bind_double(stmt_.get(), index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the view may point into a temporary
    // string.
    Check(sqlite3_bind_text(stmt_.get(), index, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT),
          "bind");
    return *this;
}

bool Statement::Step()
{
    const int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // Any code other than ROW or DONE throws, including busy after the timeout and constraint
    // failures.
    Fail(db_.Handle(), "step");
}

void Statement::Reset()
{
    sqlite3_reset(stmt_.get());
    // Clearing the bindings sets every parameter back to NULL, so a value from the previous run
    // cannot carry over into the next.
    sqlite3_clear_bindings(stmt_.get());
}

std::int64_t Statement::ColumnInt(int index) const
{
    return sqlite3_column_int64(stmt_.get(), index);
}

double Statement::ColumnDouble(int index) const
{
    return sqlite3_column_double(stmt_.get(), index);
}

std::string Statement::ColumnText(int index) const
{
    const auto* text = sqlite3_column_text(stmt_.get(), index);
    // The byte count is read after the text call, so it is the length of the UTF-8 form. A NULL
    // column gives a null pointer and an empty string.
    const int size = sqlite3_column_bytes(stmt_.get(), index);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

// IMMEDIATE takes the write lock at the start, so a busy database fails here rather than midway
// through the writes.
Transaction::Transaction(Database& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction()
{
    if (!done_) {
        // sqlite3_exec is called directly and its result ignored, so the destructor never throws.
        sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Transaction::Commit()
{
    db_.Exec("COMMIT");
    // Set only after COMMIT succeeds; if Exec throws, the destructor still rolls back.
    done_ = true;
}

}  // namespace tavernix::records::sql
