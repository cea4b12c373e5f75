#include "platform/preferences/preference_database.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Marks a file as this game's store ("GLMC"), so a foreign database is never taken for one.
constexpr int kApplicationId = 0x474C4D43;
constexpr int kSchemaVersion = 1;
// How long a write waits for another program that holds the file locked. Long enough to ride
// out another instance's commit, short enough not to freeze a frame noticeably.
constexpr int kBusyTimeoutMilliseconds = 500;

// ANY in a STRICT table keeps the storage class exactly as bound: an integer stays INTEGER and
// a float stays REAL, so the type of each key survives a round trip through the file.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value ANY NOT NULL CHECK (typeof(value) IN ('integer', 'real'))"
    ") STRICT, WITHOUT ROWID;"
    "PRAGMA application_id = 1196182851;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1196182851, "the schema text above repeats the application id");

// Only these mean the file itself is damaged; a file that cannot be opened or written for
// want of permission or space is still the player's progress and is never moved aside.
bool isContentFault(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite would create the file with the umask's default (usually world-readable); creating
// it first, empty, gives it owner-only permissions, which SQLite then also gives its journal.
std::optional<std::string> createOwnerOnlyFile(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor >= 0) {
        close(descriptor);
        return std::nullopt;
    }
    if (errno == EEXIST) {
        return std::nullopt;
    }
    return std::string("cannot create the file: ") + std::strerror(errno);
}

struct Query {
    int code = SQLITE_OK;
    std::optional<std::int64_t> value;
};

Query singleInteger(SqliteConnection& connection, const char* sql) {
    Query query;
    SqliteStatement statement = connection.prepare(sql, query.code);
    if (query.code != SQLITE_OK) {
        return query;
    }
    const int step = statement.step();
    if (step == SQLITE_ROW) {
        query.value = statement.intColumn(0);
    } else if (step != SQLITE_DONE) {
        query.code = step;
    }
    return query;
}

bool hasExpectedColumns(SqliteConnection& connection, int& code) {
    SqliteStatement statement = connection.prepare(
        "SELECT name, type, pk FROM pragma_table_info('preferences') ORDER BY cid", code);
    if (code != SQLITE_OK) {
        return false;
    }
    std::vector<std::string> columns;
    int step = SQLITE_OK;
    while ((step = statement.step()) == SQLITE_ROW) {
        columns.emplace_back(std::string(statement.textColumn(0)) + " " +
                             std::string(statement.textColumn(1)) +
                             (statement.intColumn(2) != 0 ? " key" : ""));
    }
    if (step != SQLITE_DONE) {
        code = step;
        return false;
    }
    return columns == std::vector<std::string>{"key TEXT key", "value ANY"};
}

// Converts one stored row to a value; nullopt when the row cannot have come from the store.
std::optional<PreferenceValue> rowValue(const SqliteStatement& row) {
    if (row.columnType(1) == SQLITE_INTEGER) {
        const std::int64_t value = row.intColumn(1);
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return PreferenceValue{static_cast<std::int32_t>(value)};
    }
    if (row.columnType(1) == SQLITE_FLOAT) {
        const double value = row.doubleColumn(1);
        // Converting a finite double beyond float's range would be undefined.
        if (std::isnan(value) ||
            (std::isfinite(value) &&
             std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))) {
            return std::nullopt;
        }
        return PreferenceValue{static_cast<float>(value)};
    }
    return std::nullopt;
}

// SQLite deletes a file's write-ahead log when it closes a file it could not use, although
// the log may hold the newest saves. A second name for the log keeps its bytes while the file
// is being checked; a failed open puts the log back, so it can be moved aside with the file.
class WriteAheadLogKeeper {
  public:
    explicit WriteAheadLogKeeper(const std::filesystem::path& file)
        : log_(file.string() + "-wal"), kept_(file.string() + "-wal.kept") {
        std::error_code error;
        // A kept name left by a run that died while checking comes back first.
        if (std::filesystem::exists(kept_, error)) {
            if (!std::filesystem::exists(log_, error)) {
                std::filesystem::rename(kept_, log_, error);
            } else if (std::filesystem::equivalent(kept_, log_, error)) {
                std::filesystem::remove(kept_, error);
            } else {
                return;  // two different logs: touch neither
            }
        }
        holding_ = std::filesystem::exists(log_, error) && link(log_.c_str(), kept_.c_str()) == 0;
    }
    WriteAheadLogKeeper(const WriteAheadLogKeeper&) = delete;
    WriteAheadLogKeeper& operator=(const WriteAheadLogKeeper&) = delete;
    ~WriteAheadLogKeeper() {
        if (!holding_) {
            return;
        }
        std::error_code error;
        if (succeeded_ || std::filesystem::exists(log_, error)) {
            std::filesystem::remove(kept_, error);
        } else {
            std::filesystem::rename(kept_, log_, error);
        }
    }
    /// The file proved usable: SQLite has applied or kept the log, the second name can go.
    void openSucceeded() { succeeded_ = true; }

  private:
    std::filesystem::path log_;
    std::filesystem::path kept_;
    bool holding_ = false;
    bool succeeded_ = false;
};

using OpenFailure = PreferenceDatabase::OpenFailure;

OpenFailure failure(std::string reason, bool fileIsUnusable) {
    return OpenFailure{std::move(reason), fileIsUnusable};
}

OpenFailure failure(const SqliteConnection& connection, int code, const char* action) {
    return failure(std::string(action) + ": " + connection.lastError(), isContentFault(code));
}

// quick_check reports damage either as an error code or as result rows; other codes (a
// folder where nothing can be written, a lock) say nothing about the file.
std::optional<OpenFailure> checkIntegrity(SqliteConnection& connection) {
    const auto checkFailed = [&](int code) {
        return failure(connection, code, isContentFault(code) ? "damaged" : "cannot check");
    };
    int code = SQLITE_OK;
    SqliteStatement check = connection.prepare("PRAGMA quick_check", code);
    if (code != SQLITE_OK) {
        return checkFailed(code);
    }
    if (const int step = check.step(); step != SQLITE_ROW) {
        return checkFailed(step);
    }
    if (check.textColumn(0) != "ok") {
        return failure("damaged: " + std::string(check.textColumn(0)), true);
    }
    return std::nullopt;
}

// An empty file gets the table; anything else must already be a store of this layout.
std::optional<OpenFailure> checkOrCreateSchema(SqliteConnection& connection) {
    const Query applicationId = singleInteger(connection, "PRAGMA application_id");
    const Query version = singleInteger(connection, "PRAGMA user_version");
    const Query tables = singleInteger(connection, "SELECT count(*) FROM sqlite_schema");
    for (const Query& query : {applicationId, version, tables}) {
        if (query.code != SQLITE_OK || !query.value) {
            return failure(connection, query.code, "cannot read");
        }
    }
    if (*applicationId.value == 0 && *version.value == 0 && *tables.value == 0) {
        // One transaction, so a failure cannot leave a table without the marks that make it ours.
        if (const int code = connection.execute(kCreateSchema); code != SQLITE_OK) {
            return failure(connection, code, "cannot create the table");
        }
        return std::nullopt;
    }
    if (*applicationId.value != kApplicationId) {
        return failure("not a preference store (a different kind of database)", true);
    }
    if (*version.value != kSchemaVersion) {
        return failure("unknown store layout version " + std::to_string(*version.value), true);
    }
    int code = SQLITE_OK;
    if (!hasExpectedColumns(connection, code)) {
        return code != SQLITE_OK ? failure(connection, code, "cannot read")
                                 : failure("the preferences table has the wrong columns", true);
    }
    return std::nullopt;
}

// A write-ahead log with a full sync at each commit makes every write durable when it
// returns, with one sync per write instead of the rollback journal's several, and a crash
// in the middle of a write leaves the previous state intact.
std::optional<OpenFailure> makeWritesDurable(SqliteConnection& connection) {
    if (!connection.isReadOnly()) {
        int code = SQLITE_OK;
        SqliteStatement mode = connection.prepare("PRAGMA journal_mode = WAL", code);
        if (code != SQLITE_OK || mode.step() != SQLITE_ROW || mode.textColumn(0) != "wal") {
            return failure(connection, code, "cannot switch to write-ahead logging");
        }
    }
    if (const int code = connection.execute("PRAGMA synchronous = FULL"); code != SQLITE_OK) {
        return failure(connection, code, "cannot set synchronous writes");
    }
    return std::nullopt;
}

std::optional<OpenFailure> loadValues(SqliteConnection& connection, PreferenceValues& values) {
    int code = SQLITE_OK;
    SqliteStatement rows = connection.prepare("SELECT key, value FROM preferences", code);
    if (code != SQLITE_OK) {
        return failure(connection, code, "cannot read");
    }
    int step = SQLITE_OK;
    while ((step = rows.step()) == SQLITE_ROW) {
        const std::optional<PreferenceValue> value = rowValue(rows);
        if (!value) {
            return failure("a stored value is out of range", true);
        }
        values.emplace(rows.textColumn(0), *value);
    }
    if (step != SQLITE_DONE) {
        return failure(connection, step, "cannot read");
    }
    return std::nullopt;
}

}  // namespace

PreferenceDatabase::OpenOutcome PreferenceDatabase::open(const std::filesystem::path& file) {
    OpenOutcome outcome;
    if (std::optional<std::string> error = createOwnerOnlyFile(file)) {
        outcome.failure = failure(*error, false);
        return outcome;
    }
    WriteAheadLogKeeper logKeeper(file);  // declared first: outlives the connection
    SqliteConnection connection;
    if (const int code = connection.open(file); code != SQLITE_OK) {
        outcome.failure = failure(connection, code, "cannot open");
        return outcome;
    }
    connection.setBusyTimeout(kBusyTimeoutMilliseconds);
    outcome.failure = checkIntegrity(connection);
    if (!outcome.failure) {
        outcome.failure = checkOrCreateSchema(connection);
    }
    if (!outcome.failure) {
        outcome.failure = makeWritesDurable(connection);
    }
    if (!outcome.failure) {
        outcome.failure = loadValues(connection, outcome.values);
    }
    if (outcome.failure) {
        outcome.values.clear();
        return outcome;
    }
    logKeeper.openSucceeded();
    outcome.database = PreferenceDatabase(std::move(connection));
    return outcome;
}

PreferenceDatabase::SnapshotOutcome PreferenceDatabase::readSnapshot(
    const std::filesystem::path& file) {
    SnapshotOutcome outcome;
    SqliteConnection connection;
    if (const int code = connection.openSnapshot(file); code != SQLITE_OK) {
        outcome.failure = failure(connection, code, "cannot open");
        return outcome;
    }
    outcome.failure = checkIntegrity(connection);
    if (!outcome.failure) {
        const Query tables = singleInteger(connection, "SELECT count(*) FROM sqlite_schema");
        if (tables.code == SQLITE_OK && tables.value == 0)
            return outcome;  // an empty file: nothing saved yet
        outcome.failure = checkOrCreateSchema(connection);
    }
    if (!outcome.failure)
        outcome.failure = loadValues(connection, outcome.values);
    if (outcome.failure)
        outcome.values.clear();
    return outcome;
}

std::string PreferenceDatabase::failureText(const char* action) const {
    return std::string(action) + ": " + connection_.lastError();
}

bool PreferenceDatabase::insert(std::string_view key, PreferenceValue value) {
    int code = SQLITE_OK;
    SqliteStatement statement = connection_.prepare(
        "INSERT INTO preferences (key, value) VALUES (?1, ?2)"
        " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
        code);
    if (code != SQLITE_OK) {
        return false;
    }
    statement.bindText(1, key);
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        statement.bindInt(2, *integer);
    } else {
        statement.bindDouble(2, static_cast<double>(std::get<float>(value)));
    }
    return statement.step() == SQLITE_DONE;
}

std::optional<std::string> PreferenceDatabase::write(std::string_view key, PreferenceValue value) {
    if (!insert(key, value)) {
        return failureText("cannot save");
    }
    return std::nullopt;
}

std::optional<std::string> PreferenceDatabase::erase(std::string_view key) {
    int code = SQLITE_OK;
    SqliteStatement statement = connection_.prepare("DELETE FROM preferences WHERE key = ?1", code);
    if (code != SQLITE_OK) {
        return failureText("cannot delete");
    }
    statement.bindText(1, key);
    if (statement.step() != SQLITE_DONE) {
        return failureText("cannot delete");
    }
    return std::nullopt;
}

std::optional<std::string> PreferenceDatabase::eraseAll() {
    if (connection_.execute("DELETE FROM preferences") != SQLITE_OK) {
        return failureText("cannot delete all");
    }
    return std::nullopt;
}

std::optional<std::string> PreferenceDatabase::replaceAll(const PreferenceValues& values) {
    return runInTransaction([&] {
        if (connection_.execute("DELETE FROM preferences") != SQLITE_OK) {
            return false;
        }
        for (const auto& [key, value] : values) {
            if (!insert(key, value)) {
                return false;
            }
        }
        return true;
    });
}

std::optional<std::string> PreferenceDatabase::runInTransaction(const std::function<bool()>& body) {
    if (connection_.execute("BEGIN IMMEDIATE") != SQLITE_OK) {
        return failureText("cannot save");
    }
    if (!body() || connection_.execute("COMMIT") != SQLITE_OK) {
        std::string message = failureText("cannot save");
        connection_.execute("ROLLBACK");
        return message;
    }
    return std::nullopt;
}

}  // namespace engine
