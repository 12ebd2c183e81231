/*
 * Wraps one SQLite connection and keeps its prepared statements in `_statements` for reuse until
 * the destructor. prepare hands out a Statement over the kept one, to be bound, stepped and then
 * let go, which readies it for the next use. A Statement must be gone before the same `sql` is
 * prepared again, since both would drive the same kept one. Transaction works through prepare too,
 * and rolls back unless commit succeeded. Failures are thrown as runtime_error.
 */
#include "Database.h"

#include <stdexcept>

namespace {

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace

Database::Statement::~Statement() {
    // A query left before its last row would hold its read open. The reset keeps the bound values,
    // so they are cleared separately.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

Database::Statement& Database::Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(_statement, index, value) != SQLITE_OK) {
        fail(_db, "bind");
    }
    return *this;
}

Database::Statement& Database::Statement::bind(int index, double value) {
    if (sqlite3_bind_double(_statement, index, value) != SQLITE_OK) {
        fail(_db, "bind");
    }
    return *this;
}

Database::Statement& Database::Statement::bind(int index, std::string_view value) {
    // SQLite makes its own copy, so the text need not outlive the call.
    if (sqlite3_bind_text(_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        fail(_db, "bind");
    }
    return *this;
}

bool Database::Statement::step() {
    const int status = sqlite3_step(_statement);
    if (status == SQLITE_ROW) {
        return true;
    }
    if (status != SQLITE_DONE) {
        fail(_db, "step");
    }
    return false;
}

void Database::Statement::run() {
    while (step()) {
    }
}

std::string Database::Statement::text(int column) const {
    const auto* bytes = sqlite3_column_text(_statement, column);
    // The size is asked for after the text, whose conversion may change it. NULL gives an empty
    // string.
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), sqlite3_column_bytes(_statement, column))
                 : std::string();
}

Database::Transaction::Transaction(Database& database) : _database(database) {
    // Takes the write lock now, so that any wait for another writer comes before the work, not
    // midway.
    _database.prepare("BEGIN IMMEDIATE").run();
}

Database::Transaction::~Transaction() {
    if (!_done) {
        try {
            // SQLite may have rolled back by itself after an error, which makes this fail, and a
            // throw leaving a destructor would end the program.
            _database.prepare("ROLLBACK").run();
        } catch (const std::runtime_error&) {
        }
    }
}

void Database::Transaction::commit() {
    _database.prepare("COMMIT").run();
    _done = true;
}

Database::Database(const std::string& path) {
    // Without SQLite's own mutex, two threads must not use the connection at once.
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(_db, 2000);
    // With the log, a commit is on disk once the process has written it: a killed server loses nothing committed.
    execute("PRAGMA journal_mode=WAL");
    execute("PRAGMA synchronous=NORMAL");
    execute("PRAGMA foreign_keys=ON");
}

Database::~Database() {
    for (const auto& [sql, statement] : _statements) {
        // The connection does not close while statements remain.
        sqlite3_finalize(statement);
    }
    sqlite3_close(_db);
}

Database::Statement Database::prepare(const char* sql) {
    auto& statement = _statements[sql];
    if (!statement && sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        _statements.erase(sql);
        fail(_db, "prepare");
    }
    return Statement(_db, statement);
}

void Database::execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown";
        sqlite3_free(message);
        throw std::runtime_error(std::string("schema: ") + text);
    }
}

void Database::addColumnOnce(const char* table, const char* column, const char* definition) {
    {
        auto exists = prepare("SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
        exists.bind(1, std::string_view(table)).bind(2, std::string_view(column));
        if (exists.step()) {
            return;
        }
    }
    // Names cannot be bound as values, so they are joined in unquoted and must be valid SQL as
    // they stand.
    execute(("ALTER TABLE " + std::string(table) + " ADD COLUMN " + column + " " + definition).c_str());
}
