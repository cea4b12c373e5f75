#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/preferences/sqlite_connection.h"

namespace engine {

/// A stored value keeps its type: integer keys and float keys are distinct.
using PreferenceValue = std::variant<std::int32_t, float>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

/// The SQLite file behind a preference store: validates the file when it opens, loads every
/// key, and makes each change durable before returning. Internal to the preference store.
class PreferenceDatabase {
  public:
    /// Why a file could not be opened as a store.
    struct OpenFailure {
        std::string reason;
        /// True when the file's content is at fault (not a database, damaged, foreign schema);
        /// false when the cause lies elsewhere (no permission, locked by another program, disk
        /// full, read-only folder, missing folder).
        bool fileIsUnusable = false;
    };
    struct OpenOutcome;
    /// The keys of a store file read once, or why they could not be.
    struct SnapshotOutcome {
        PreferenceValues values;
        std::optional<OpenFailure> failure;
    };

    /// Opens `file`, creating it with owner-only permissions and the store's table when missing.
    static OpenOutcome open(const std::filesystem::path& file);
    /// Reads every key of an existing store file without writing anything anywhere: for a
    /// store that cannot be opened for writing (read-only folder, full disk).
    static SnapshotOutcome readSnapshot(const std::filesystem::path& file);

    bool isReadOnly() const { return connection_.isReadOnly(); }

    /// Each returns nullopt once the change is on disk, else what went wrong.
    std::optional<std::string> write(std::string_view key, PreferenceValue value);
    std::optional<std::string> erase(std::string_view key);
    std::optional<std::string> eraseAll();
    /// Makes the file hold exactly `values`, in one transaction.
    std::optional<std::string> replaceAll(const PreferenceValues& values);

  private:
    explicit PreferenceDatabase(SqliteConnection connection) : connection_(std::move(connection)) {}

    std::optional<std::string> runInTransaction(const std::function<bool()>& body);
    bool insert(std::string_view key, PreferenceValue value);
    std::string failureText(const char* action) const;

    SqliteConnection connection_;
};

struct PreferenceDatabase::OpenOutcome {
    std::optional<PreferenceDatabase> database;  // set on success
    PreferenceValues values;                     // every stored key, on success
    std::optional<OpenFailure> failure;          // set on failure
};

}  // namespace engine
