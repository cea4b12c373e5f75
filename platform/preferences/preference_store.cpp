/*
 * Serves typed preferences from a map in memory and mirrors each change to a SQLite file when one
 * could be opened. Opening settles which form the store takes: backed by the file, filled from a
 * read-only snapshot, or empty in memory. A setter or delete changes the map first and then hands
 * the matching database call to save, which runs it or, after an earlier failure, rewrites the
 * whole file from the map. The unsaved flag ties these calls together: it turns off the shortcuts
 * for unchanged data and makes a closing store try once more.
 */
#include "platform/preferences/preference_store.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <iostream>
#include <variant>

#include "platform/preferences/damaged_store_file.h"
#include "platform/preferences/preference_database.h"

namespace engine {
namespace {

void writeToStandardError(const std::string& message) {
    std::cerr << message << '\n';
}

std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// Bitwise, so that writing -0.0 over 0.0 is saved rather than skipped as unchanged.
bool sameValue(const PreferenceValue& a, const PreferenceValue& b) {
    // An integer 1 and a float 1.0 differ here, so writing a key again with the other type counts
    // as a change and is saved.
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* integer = std::get_if<std::int32_t>(&a)) {
        return *integer == std::get<std::int32_t>(b);
    }
    return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
           std::bit_cast<std::uint32_t>(std::get<float>(b));
}

}  // namespace

// Held behind one pointer, so that moving a store hands over the map, the connection and the
// unsaved flag together. Copying is deleted, which leaves a single owner to make the final save.
struct PreferenceStore::State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    // Here rather than in ~PreferenceStore, so that a store replaced by assignment also gets
    // its last chance to save.
    ~State() {
        // The members are still alive while this body runs, so the database is open for the last
        // replaceAll.
        if (unsaved && database) {
            if (std::optional<std::string> error = database->replaceAll(values)) {
                if (errorSink) {
                    errorSink("preferences: changes lost on closing: " + *error);
                }
            }
        }
    }

    PreferenceValues values;
    std::optional<PreferenceDatabase> database;  // empty for a store in memory only
    ErrorSink errorSink = writeToStandardError;
    // Set by a failed save and cleared by the next one that succeeds; in between, the map is newer
    // than the file.
    bool unsaved = false;
};

PreferenceStore::PreferenceStore(std::unique_ptr<State> state) : state_(std::move(state)) {}
// The source is left with a null state_, which is what the asserts in the methods below check for.
PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept = default;

PreferenceStore::~PreferenceStore() = default;

PreferenceStore PreferenceStore::inMemory() {
    return PreferenceStore(std::make_unique<State>());
}

PreferenceStore::OpenResult PreferenceStore::open(const std::filesystem::path& file) {
    auto state = std::make_unique<State>();
    // Runs only after a successful open. On the other paths the database stays empty, which makes
    // save return at once.
    const auto adopt = [&](PreferenceDatabase::OpenOutcome& outcome) {
        state->database = std::move(outcome.database);
        state->values = std::move(outcome.values);
    };
    const std::string notSaved = "; preferences will not be saved this session";

    PreferenceDatabase::OpenOutcome first = PreferenceDatabase::open(file);
    if (!first.failure) {
        adopt(first);
        std::optional<std::string> warning;
        if (state->database->isReadOnly()) {
            warning =
                "preference file " + file.string() + " is read-only; changes will not be saved";
        }
        return {PreferenceStore(std::move(state)), warning};
    }
    const std::string problem =
        "preference file " + file.string() + " could not be used (" + first.failure->reason + ")";
    if (!first.failure->fileIsUnusable) {
        // Not damaged, only not writable here: the saved progress is still the player's.
        PreferenceDatabase::SnapshotOutcome snapshot = PreferenceDatabase::readSnapshot(file);
        if (!snapshot.failure) {
            // Only the values are taken over, not a database, so the getters see the saved data
            // while later changes stay in memory.
            state->values = std::move(snapshot.values);
            return {PreferenceStore(std::move(state)),
                    "preference file " + file.string() + " cannot be written (" +
                        first.failure->reason +
                        "); the saved preferences are read, but changes will not be saved this "
                        "session"};
        }
        return {PreferenceStore(std::move(state)), problem + notSaved};
    }

    // Reached only when the content is at fault. The result holds either the new path or an error
    // text; on an error no new file is tried and the store starts empty in memory.
    const auto moved = moveDamagedFileAside(file, std::chrono::system_clock::now());
    if (const auto* error = std::get_if<std::string>(&moved)) {
        return {PreferenceStore(std::move(state)), problem + "; " + *error + notSaved};
    }
    const std::string movedTo =
        problem + "; moved it to " + std::get<std::filesystem::path>(moved).string();
    // With the old file out of the way, the same path can be opened again and is created afresh.
    PreferenceDatabase::OpenOutcome fresh = PreferenceDatabase::open(file);
    if (fresh.failure) {
        return {PreferenceStore(std::move(state)),
                movedTo + ", but a new file failed too (" + fresh.failure->reason + ")" + notSaved};
    }
    adopt(fresh);
    return {PreferenceStore(std::move(state)), movedTo + " and started with empty preferences"};
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    assert(state_ && "a moved-from preference store is not usable");
    const auto found = state_->values.find(key);
    if (found == state_->values.end()) {
        return defaultValue;
    }
    // get_if gives null when the key holds a float, so a stored 2.5 read as an integer yields the
    // default, not 2.
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    assert(state_ && "a moved-from preference store is not usable");
    const auto found = state_->values.find(key);
    if (found == state_->values.end()) {
        return defaultValue;
    }
    const auto* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

bool PreferenceStore::hasKey(std::string_view key) const {
    assert(state_ && "a moved-from preference store is not usable");
    return state_->values.find(key) != state_->values.end();
}

std::vector<PreferenceEntry> PreferenceStore::entries() const {
    assert(state_ && "a moved-from preference store is not usable");
    std::vector<PreferenceEntry> all;
    all.reserve(state_->values.size());
    for (const auto& [key, value] : state_->values)
        all.push_back({key, value});
    return all;
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) {
    assert(state_ && "a moved-from preference store is not usable");
    const auto found = state_->values.find(key);
    // While unsaved is set, even an equal value goes on to save, because each call is also a
    // retry.
    if (found != state_->values.end() && sameValue(found->second, value) && !state_->unsaved) {
        return;  // already on disk; spares a sync for callers that store every frame
    }
    // The map must change before save runs: save may write the whole map, and would otherwise
    // leave this change out.
    state_->values.insert_or_assign(std::string(key), value);
    save([&] { return state_->database->write(key, value); }, key);
}

void PreferenceStore::setFloat(std::string_view key, float value) {
    assert(state_ && "a moved-from preference store is not usable");
    // Tested before the map is touched, so the old value stays in memory and on disk.
    if (std::isnan(value)) {
        report("preferences: cannot save " + quoted(key) + ": not a number");
        return;
    }
    const auto found = state_->values.find(key);
    if (found != state_->values.end() && sameValue(found->second, value) && !state_->unsaved) {
        return;
    }
    state_->values.insert_or_assign(std::string(key), value);
    save([&] { return state_->database->write(key, value); }, key);
}

void PreferenceStore::deleteKey(std::string_view key) {
    assert(state_ && "a moved-from preference store is not usable");
    const auto found = state_->values.find(key);
    // A key missing from the map may still be in the file if erasing it failed earlier, so the
    // call is skipped only when nothing is unsaved.
    if (found == state_->values.end() && !state_->unsaved) {
        return;
    }
    if (found != state_->values.end()) {
        state_->values.erase(found);
    }
    save([&] { return state_->database->erase(key); }, key);
}

void PreferenceStore::deleteAll() {
    assert(state_ && "a moved-from preference store is not usable");
    // An empty map does not prove an empty file: after a failed eraseAll the map is empty while
    // the file still holds its keys.
    if (state_->values.empty() && !state_->unsaved) {
        return;
    }
    state_->values.clear();
    save([&] { return state_->database->eraseAll(); }, "(all keys)");
}

void PreferenceStore::save(const std::function<std::optional<std::string>()>& change,
                           std::string_view key) {
    // A store in memory only leaves here with unsaved still false, so it never reports unsaved
    // changes.
    if (!state_->database) {
        return;
    }
    // After a failed save the file lags behind memory by more than this one change, so the
    // whole (small) map is written in one transaction instead.
    const bool alreadyFailing = state_->unsaved;
    // If saving "a" fails and "b" is set next, the callback for "b" is not run; replaceAll writes
    // both keys from the map.
    const std::optional<std::string> error =
        state_->unsaved ? state_->database->replaceAll(state_->values) : change();
    state_->unsaved = error.has_value();
    // One line when saving starts to fail, not one per change while it goes on failing.
    if (error && !alreadyFailing) {
        report("preferences: " + *error + " (" + quoted(key) +
               " kept for this session; saving is retried with each change and on closing)");
    }
}

void PreferenceStore::report(const std::string& message) const {
    if (state_->errorSink) {
        state_->errorSink(message);
    }
}

void PreferenceStore::setErrorSink(ErrorSink sink) {
    assert(state_ && "a moved-from preference store is not usable");
    state_->errorSink = std::move(sink);
}

// Stays true for a file opened read-only, since a database is present even though changes cannot
// be saved.
bool PreferenceStore::isPersistent() const {
    assert(state_ && "a moved-from preference store is not usable");
    return state_->database.has_value();
}

bool PreferenceStore::hasUnsavedChanges() const {
    assert(state_ && "a moved-from preference store is not usable");
    return state_->unsaved;
}

}  // namespace engine
