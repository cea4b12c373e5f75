/*
 * Ties SQLite's C handles to objects that release them on destruction. A connection is opened
 * either for writing or as an immutable snapshot, and then hands out statements through prepare. A
 * statement is bound, stepped and read column by column, and reset before it runs again with new
 * values. Opening, executing, preparing and stepping return SQLite's result code, which the caller
 * has to check.
 */
#include "platform/preferences/sqlite_connection.h"

#include <utility>

namespace engine {

// The source is left with null, and finalizing null does nothing, so the handle is released once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

// Parameters are numbered from 1, while the columns read below are numbered from 0.
// SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before the statement is
// stepped.
void SqliteStatement::bindText(int index, std::string_view text) {
    sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::bindInt(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::bindDouble(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

int SqliteStatement::step() {
    return sqlite3_step(statement_);
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    // Resetting alone keeps the old bindings; after clearing, a parameter that is not bound again
    // reads as NULL.
    sqlite3_clear_bindings(statement_);
}

// The view points into SQLite's own memory and holds only until the next step, reset or finalize,
// so copy it to keep it. The text is fetched before its size because fetching may convert the
// value and change the byte count. NULL gives an empty view.
std::string_view SqliteStatement::textColumn(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    const int bytes = sqlite3_column_bytes(statement_, index);
    return text == nullptr ? std::string_view{}
                           : std::string_view(text, static_cast<std::size_t>(bytes));
}

std::int64_t SqliteStatement::intColumn(int index) const {
    return sqlite3_column_int64(statement_, index);
}

double SqliteStatement::doubleColumn(int index) const {
    return sqlite3_column_double(statement_, index);
}

int SqliteStatement::columnType(int index) const {
    return sqlite3_column_type(statement_, index);
}

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : database_(std::exchange(other.database_, nullptr)), openError_(std::move(other.openError_)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    if (this != &other) {
        sqlite3_close(database_);
        database_ = std::exchange(other.database_, nullptr);
        openError_ = std::move(other.openError_);
    }
    return *this;
}

SqliteConnection::~SqliteConnection() {
    // Statements are owned by their callers and finalized before the connection goes, so a
    // plain close succeeds; it also checkpoints and removes the write-ahead log.
    sqlite3_close(database_);
}

// NOMUTEX means that two threads must not use the connection at the same time. EXRESCODE gives
// extended codes, whose low byte is the primary code.
int SqliteConnection::open(const std::filesystem::path& file) {
    return openWith(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                       SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE);
}

int SqliteConnection::openSnapshot(const std::filesystem::path& file) {
    // A URI, where "?", "#" and "%" in the path must be written as escapes.
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '?' || c == '#' || c == '%') {
            constexpr const char* kHex = "0123456789ABCDEF";
            uri += '%';
            // For example "?" is 0x3F: the high half gives "3" and the low half "F", so it becomes
            // "%3F".
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    // immutable=1 makes SQLite read without locking or checking for changes by others.
    return openWith(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI |
                                              SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE);
}

int SqliteConnection::openWith(const std::string& name, int flags) {
    sqlite3* database = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &database, flags, nullptr);
    // A failed open usually still yields a handle, which carries the message and must be closed.
    // The text is copied first, because closing frees it.
    if (code != SQLITE_OK) {
        openError_ = database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code);
        sqlite3_close(database);
        return code;
    }
    database_ = database;
    return code;
}

int SqliteConnection::execute(const char* sql) {
    return sqlite3_exec(database_, sql, nullptr, nullptr, nullptr);
}

SqliteStatement SqliteConnection::prepare(std::string_view sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    // The length is passed along, so the SQL need not end in a null character.
    code = sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()), &statement,
                              nullptr);
    return SqliteStatement(code == SQLITE_OK ? statement : nullptr);
}

void SqliteConnection::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(database_, milliseconds);
}

bool SqliteConnection::isReadOnly() const {
    return sqlite3_db_readonly(database_, "main") == 1;
}

std::string SqliteConnection::lastError() const {
    return database_ != nullptr ? sqlite3_errmsg(database_) : openError_;
}

}  // namespace engine
