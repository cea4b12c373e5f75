#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Thin ownership wrapper for one SQLite statement; internal to the preference store.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    /// Parameters are 1-based, as in SQL (?1, ?2 ...). Text is bound with its length, so keys
    /// containing NUL bytes or quotes are stored exactly.
    void bindText(int index, std::string_view text);
    void bindInt(int index, std::int64_t value);
    void bindDouble(int index, double value);

    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    /// Makes the statement ready to run again with new bindings.
    void reset();

    std::string_view textColumn(int index) const;
    std::int64_t intColumn(int index) const;
    double doubleColumn(int index) const;
    int columnType(int index) const;

  private:
    sqlite3_stmt* statement_ = nullptr;
};

/// Thin ownership wrapper for one SQLite connection; internal to the preference store.
class SqliteConnection {
  public:
    SqliteConnection() = default;
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    /// Opens (creating if missing) a database file for reading and writing. Returns the
    /// SQLite result code; on failure the connection stays closed and lastError() explains.
    int open(const std::filesystem::path& file);
    /// Opens an existing database file only to read it once, as a snapshot: no lock is taken
    /// and no journal or log file is made or read, so this works where nothing can be written.
    int openSnapshot(const std::filesystem::path& file);

    /// Runs SQL text without parameters (schema and pragmas only). Returns the result code.
    int execute(const char* sql);
    /// Prepares one statement; on failure `code` holds the result code and the statement is
    /// empty.
    SqliteStatement prepare(std::string_view sql, int& code);

    /// How long a statement waits for a lock another connection holds before failing.
    void setBusyTimeout(int milliseconds);
    bool isReadOnly() const;
    /// The message of the last failed call on this connection.
    std::string lastError() const;

  private:
    sqlite3* database_ = nullptr;
    int openWith(const std::string& name, int flags);

    std::string openError_;
};

}  // namespace engine
