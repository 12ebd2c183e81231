#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The server's one SQLite file, in write-ahead-log mode. Every statement is prepared once and bound, never pasted
// together from request text. A failure throws std::runtime_error.
class Database final {
public:
    // A prepared statement, reset when it goes out of scope so that the next user finds it clean.
    class Statement final {
    public:
        Statement(sqlite3* db, sqlite3_stmt* statement) : _db(db), _statement(statement) {}
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        ~Statement();

        Statement& bind(int index, std::int64_t value);
        Statement& bind(int index, double value);
        Statement& bind(int index, std::string_view value);
        Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }

        // Steps once: true while there is a row to read.
        bool step();
        // Steps to the end, for statements without rows.
        void run();

        std::int64_t integer(int column) const { return sqlite3_column_int64(_statement, column); }
        double real(int column) const { return sqlite3_column_double(_statement, column); }
        std::string text(int column) const;

    private:
        sqlite3* _db;
        sqlite3_stmt* _statement;
    };

    // A transaction that rolls back unless committed.
    class Transaction final {
    public:
        explicit Transaction(Database& database);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();
        void commit();

    private:
        Database& _database;
        bool _done = false;
    };

    explicit Database(const std::string& path);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // The statement for this SQL text, prepared on first use and kept.
    Statement prepare(const char* sql);
    // For schema and pragmas only: fixed text, no parameters.
    void execute(const char* sql);

    // Adds a column to a table made before it was known; `definition` is fixed text.
    void addColumnOnce(const char* table, const char* column, const char* definition);

    std::int64_t lastInsertId() const { return sqlite3_last_insert_rowid(_db); }

private:
    sqlite3* _db = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> _statements;
};
