#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// File name of the store inside the player's data folder.
inline constexpr const char* kPreferencesFileName = "preferences.sqlite3";

/// A stored key with its value, integer or float.
struct PreferenceEntry {
    std::string key;
    std::variant<std::int32_t, float> value;
    bool operator==(const PreferenceEntry&) const = default;
};

/// What the game remembers between runs: integers and floats by string key, kept in one file.
///
/// Keys are typed. A key holds either an integer or a float, whichever was written last;
/// reading it as the other type gives the caller's default, exactly as if it were missing
/// (hasKey still says it exists). So a float written by mistake under "MoneyAmount" can
/// never turn into money, and a reader always gets a value of the type it asked for.
///
/// Every change is on disk when the call returns. Reads come from memory. When a change
/// cannot be saved (disk full, file read-only, locked by another program), the store keeps
/// it in memory so the running game stays consistent, reports it through the error sink,
/// and brings the file up to date with the next change that succeeds (or when closing).
class PreferenceStore {
  public:
    struct OpenResult;
    /// Receives one message per failed save. The default writes to the standard error stream.
    using ErrorSink = std::function<void(const std::string& message)>;

    /// Opens (creating it owner-only if missing) the store file. Never fails: a file that is
    /// damaged, foreign or unreadable is moved aside and an empty store used; when no file can
    /// be used at all the store lives in memory only. Either way `warning` says what happened.
    static OpenResult open(const std::filesystem::path& file);
    /// A store that is never saved, for tests and for runs that must leave no trace.
    static PreferenceStore inMemory();

    PreferenceStore(PreferenceStore&& other) noexcept;
    PreferenceStore& operator=(PreferenceStore&& other) noexcept;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    ~PreferenceStore();

    /// The integer under `key`, or `defaultValue` when the key is missing or holds a float.
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    /// The float under `key`, or `defaultValue` when the key is missing or holds an integer.
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// Whether `key` holds a value of either type.
    bool hasKey(std::string_view key) const;
    /// Every key with its value, in key order: for state dumps and session recordings.
    std::vector<PreferenceEntry> entries() const;

    void setInt(std::string_view key, std::int32_t value);
    /// A NaN is refused (reported through the error sink, the old value kept): it could not be
    /// read back as the number it stands for. Infinities are stored as they are.
    void setFloat(std::string_view key, float value);
    void deleteKey(std::string_view key);
    void deleteAll();

    /// Connects failed saves to the owner's log. The sink must outlive the store.
    void setErrorSink(ErrorSink sink);
    /// False for an in-memory store, including the fallback when no file could be used.
    bool isPersistent() const;
    /// True while some change is in memory only because saving it failed.
    bool hasUnsavedChanges() const;

  private:
    struct State;
    explicit PreferenceStore(std::unique_ptr<State> state);

    void save(const std::function<std::optional<std::string>()>& change, std::string_view key);
    void report(const std::string& message) const;

    std::unique_ptr<State> state_;
};

struct PreferenceStore::OpenResult {
    PreferenceStore store;
    std::optional<std::string> warning;  // set when the file could not be used as it was
};

}  // namespace engine
