/*
 * Thin wrappers over the SQLite C API that turn each failing result code into a thrown Error
 * carrying the connection's message. Database holds the connection, and each Statement keeps a
 * reference to the Database, which must outlive it. Transaction issues BEGIN IMMEDIATE and rolls
 * back in its destructor unless commit() ran. A reused statement needs reset() before it is bound
 * again.
 */
#include "core/sqlite.hpp"

namespace tavernix::records::sql {
namespace {

// sqlite3_open_v2 writes a null handle when it cannot allocate memory, hence that message.
[[noreturn]] void fail(sqlite3* db, const std::string& what)
{
    throw Error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

Database::Database(const std::filesystem::path& file)
{
    sqlite3* raw = nullptr;
    // NOMUTEX drops SQLite's own locking of the connection, so callers must serialise its use, as
    // RecordsService does with store_mutex_.
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The handle is taken over before the check, because SQLite usually returns one even when
    // opening fails.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        fail(raw, "cannot open " + file.string());
    }
    // Success codes have no extended forms, so the comparisons with SQLITE_OK, SQLITE_ROW and
    // SQLITE_DONE still hold.
    sqlite3_extended_result_codes(raw, 1);
}

void Database::exec(const char* sql)
{
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail(db_.get(), std::string("cannot run ") + sql);
    }
}

Statement::Statement(Database& db, const char* sql) : db_(db)
{
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db.handle(), sql, -1, &raw, nullptr);
    stmt_.reset(raw);
    if (rc != SQLITE_OK) {
        fail(db.handle(), std::string("cannot prepare ") + sql);
    }
}

void Statement::check(int rc, const char* what) const
{
    if (rc != SQLITE_OK) {
        fail(db_.handle(), what);
    }
}

Statement& Statement::bind(int index, std::int64_t value)
{
    check(sqlite3_bind_int64(stmt_.get(), index, value), "bind");
    return *this;
}

Statement& Statement::bind(int index, double value)
{
    check(sqlite3_bind_double(stmt_.get(), index, value), "bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so a temporary string such as
    // to_utf8's result may die afterwards.
    check(sqlite3_bind_text(stmt_.get(), index, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT),
          "bind");
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // fail never returns, so no value is needed after it.
    fail(db_.handle(), "step");
}

void Statement::reset()
{
    sqlite3_reset(stmt_.get());
    // Clearing the bindings sets every parameter to NULL, so a parameter not bound on the next use
    // cannot carry over its previous value.
    sqlite3_clear_bindings(stmt_.get());
}

std::int64_t Statement::column_int(int index) const
{
    return sqlite3_column_int64(stmt_.get(), index);
}

double Statement::column_double(int index) const
{
    return sqlite3_column_double(stmt_.get(), index);
}

std::string Statement::column_text(int index) const
{
    const auto* text = sqlite3_column_text(stmt_.get(), index);
    const int size = sqlite3_column_bytes(stmt_.get(), index);
    // The text is fetched before its byte count, the order in which the count matches the UTF-8
    // text. A NULL column yields an empty string.
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

// IMMEDIATE takes the write lock at once, so a busy database fails here, after the busy timeout,
// rather than in the middle of a write.
Transaction::Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction()
{
    if (!done_) {
        // The rollback's result is ignored, because the destructor may run while an exception is
        // unwinding.
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Transaction::commit()
{
    db_.exec("COMMIT");
    done_ = true;
}

}  // namespace tavernix::records::sql
