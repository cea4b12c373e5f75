/*
 * Checks the preference store against real database files in a temporary folder: typed reads and
 * writes, damaged files, locked files and folders that refuse writes. The fixture hands tests a
 * store through openClean, which also fails the test on a warning, and damagedCopies lists what
 * the store moved aside. Tests that check durability close the store by ending a scope or a full
 * expression, then open the same path again, so that the second store has to read from disk.
 * Faults are produced from outside the store, by raw SQL, a second connection holding a lock, or
 * file system changes. The damage cases run from a table in which a maker function writes the bad
 * file and a text fragment names the expected warning.
 */
#include "platform/preferences/preference_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/testing/temporary_directory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened yields an
// empty string rather than an error, so a missing file and an empty one look alike here.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Runs SQL on a file through SQLite directly, as another program would.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* database = nullptr;
    // sqlite3_open creates the file if it is missing, which the makers of foreign databases below
    // rely on. A failed ASSERT leaves this function but not its caller, so the calling test
    // carries on with a recorded failure.
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // On success the message pointer stays null, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(database);
}

// Gives a test its own temporary folder and one store path in it. Nothing is opened in advance, so
// a test can put a bad file at file_ before the first open.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    // Opens the store at file_ and records a failure if there was any warning. The check is an
    // EXPECT, so the store is still returned and the test goes on; the store is moved out of the
    // result and the caller owns it.
    PreferenceStore openClean() {
        PreferenceStore::OpenResult result = PreferenceStore::open(file_);
        EXPECT_EQ(result.warning, std::nullopt);
        return std::move(result.store);
    }
    // Finds files moved aside by their name prefix, looking in root_ itself and not in subfolders.
    // A log moved along with its database ends in "-wal" and is skipped, so one damaged store
    // counts once even if it had a log.
    std::vector<fs::path> damagedCopies() const {
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(root_)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("preferences.sqlite3.damaged-") && !name.ends_with("-wal")) {
                copies.push_back(entry.path());
            }
        }
        return copies;
    }
    // The mask keeps the nine read, write and execute bits and drops set-user-ID, set-group-ID and
    // sticky, so the result can be compared directly with a plain owner mode.
    static fs::perms permissionsOf(const fs::path& file) {
        return fs::status(file).permissions() & fs::perms::all;
    }

    // Declaration order matters for these three: root_ is initialised from folder_, and file_ from
    // root_.
    TemporaryDirectory folder_;
    fs::path root_ = folder_.path();
    fs::path file_ = root_ / kPreferencesFileName;
};

// Keys that would break a store that pasted them into SQL text, and keys that differ only
// past an embedded NUL.
const std::vector<std::string>& awkwardKeys() {
    // The NUL key needs its explicit length 3: built from the bare literal it would stop at the
    // NUL and become "a", the same as the last entry.
    static const std::vector<std::string> keys = {
        "MoneyAmount",
        "it's",
        "\"; DROP TABLE preferences; --",
        "x'); DELETE FROM preferences; --",
        "",
        "Schlüssel ключ",
        std::string("a\0b", 3),
        "a",
    };
    return keys;
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningWithTheirTypes) {
    {
        PreferenceStore store = openClean();
        EXPECT_TRUE(store.isPersistent());
        std::int32_t n = 0;
        for (const std::string& key : awkwardKeys()) {
            // The eight keys get the distinct values 1000 to 1007. If two keys were merged, the
            // later write would replace the earlier one: with "a\0b" cut to "a", reading it back
            // would give 1007 instead of 1006.
            store.setInt(key, 1000 + n++);
        }
        store.setInt("Min", std::numeric_limits<std::int32_t>::min());
        store.setFloat("PlayerX", -12.625f);
        store.setFloat("Tiny", std::numeric_limits<float>::denorm_min());
        store.setFloat("Far", std::numeric_limits<float>::infinity());
        store.setFloat("NegativeZero", -0.0f);
        // The second write must replace the value and its type together. After reopening, the
        // float reads back as 2.5 and the integer read falls through to its default of -1.
        store.setInt("ChangesType", 5);
        store.setFloat("ChangesType", 2.5f);
    }
    PreferenceStore store = openClean();
    std::int32_t n = 0;
    for (const std::string& key : awkwardKeys()) {
        EXPECT_EQ(store.getInt(key), 1000 + n++) << key;
    }
    EXPECT_EQ(store.getInt("Min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.getFloat("PlayerX"), -12.625f);
    EXPECT_EQ(store.getFloat("Tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.getFloat("Far"), std::numeric_limits<float>::infinity());
    // Negative zero compares equal to zero, so the sign bit is tested instead. The default of 1.0
    // has a clear sign bit, so a lost key fails the check as well.
    EXPECT_TRUE(std::signbit(store.getFloat("NegativeZero", 1.0f)));
    EXPECT_EQ(store.getFloat("ChangesType"), 2.5f);
    EXPECT_EQ(store.getInt("ChangesType", -1), -1);
}

TEST_F(PreferenceStoreTest, ReadsWithTheOtherTypeOrMissingKeysGiveTheDefault) {
    PreferenceStore::OpenResult opened = PreferenceStore::open(file_);
    PreferenceStore memory = PreferenceStore::inMemory();
    // The same expectations run on a file-backed store and an in-memory one, so the two cannot
    // drift apart in how they treat types and defaults.
    for (PreferenceStore* store : {&opened.store, &memory}) {
        store->setInt("MoneyAmount", 20);
        store->setFloat("PlayerY", 1.5f);
        EXPECT_EQ(store->getInt("MoneyAmount"), 20);
        EXPECT_EQ(store->getFloat("MoneyAmount"), 0.0f);
        EXPECT_EQ(store->getFloat("MoneyAmount", 7.0f), 7.0f);
        EXPECT_EQ(store->getFloat("PlayerY"), 1.5f);
        // A stored float of 1.5 is not converted to the integer 1: a read with the other type acts
        // as if the key were missing, though hasKey still reports it.
        EXPECT_EQ(store->getInt("PlayerY"), 0);
        EXPECT_EQ(store->getInt("PlayerY", 3), 3);
        EXPECT_EQ(store->getInt("levelAt", 2), 2);
        EXPECT_EQ(store->getFloat("PlayerZ"), 0.0f);
        EXPECT_TRUE(store->hasKey("MoneyAmount"));
        EXPECT_TRUE(store->hasKey("PlayerY"));
        EXPECT_FALSE(store->hasKey("levelAt"));
        EXPECT_FALSE(store->hasKey("moneyamount"));
    }
    EXPECT_FALSE(memory.isPersistent());
}

TEST_F(PreferenceStoreTest, DeletingOneOrAllKeysLasts) {
    {
        PreferenceStore store = openClean();
        for (const char* key : {"MoneyAmount", "IsRifleSold", "IsProjectileSold", "levelAt"}) {
            store.setInt(key, 1);
        }
        // Two neighbouring names share the ending "Sold", and the next scope checks that only the
        // one named here is gone. Deleting a key that was not written must do no harm.
        store.deleteKey("IsRifleSold");
        store.deleteKey("never-written");
    }
    {
        PreferenceStore store = openClean();
        EXPECT_FALSE(store.hasKey("IsRifleSold"));
        EXPECT_TRUE(store.hasKey("IsProjectileSold"));
        EXPECT_EQ(store.getInt("MoneyAmount"), 1);
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("MoneyAmount"));
        store.setInt("SavedScene", 4);  // the store stays usable after clearing
    }
    PreferenceStore store = openClean();
    EXPECT_FALSE(store.hasKey("MoneyAmount"));
    EXPECT_FALSE(store.hasKey("levelAt"));
    EXPECT_EQ(store.getInt("SavedScene"), 4);
}

TEST_F(PreferenceStoreTest, EachWriteIsCommittedWhenItReturns) {
    PreferenceStore writer = openClean();
    writer.setInt("MoneyAmount", 33);
    // A second program opening the file while the first keeps running sees the write.
    PreferenceStore reader = openClean();
    EXPECT_EQ(reader.getInt("MoneyAmount"), 33);
}

TEST_F(PreferenceStoreTest, WritesSurviveTheProgramDyingWithoutClosing) {
    // The store has to stay open while the files are copied. When the last connection closes,
    // SQLite normally folds the log into the database and deletes it, and there would be no crash
    // state left to copy.
    PreferenceStore store = openClean();
    store.setInt("MoneyAmount", 21);
    store.setFloat("PlayerX", 3.5f);
    // What is on disk at this moment is what a crash leaves: the file and its log.
    const fs::path crashed = root_ / "crashed";
    fs::create_directory(crashed);
    // SQLite finds the log by adding "-wal" to the database name, so the copies must be named
    // "prefs" and "prefs-wal" for recovery to read both. copy_file throws if the log is missing,
    // which also fails the test.
    for (const char* suffix : {"", "-wal"}) {
        fs::copy_file(file_.string() + suffix, crashed.string() + "/prefs" + suffix);
    }
    PreferenceStore::OpenResult recovered = PreferenceStore::open(crashed / "prefs");
    EXPECT_EQ(recovered.warning, std::nullopt);
    EXPECT_EQ(recovered.store.getInt("MoneyAmount"), 21);
    EXPECT_EQ(recovered.store.getFloat("PlayerX"), 3.5f);
}

TEST_F(PreferenceStoreTest, FilesAreOwnerOnly) {
    PreferenceStore store = openClean();
    // The write makes sure there is a log to inspect while the store is still open. The log holds
    // the same values as the database, so its mode matters as much.
    store.setInt("MoneyAmount", 1);
    const fs::perms ownerReadWrite = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(permissionsOf(file_), ownerReadWrite);
    const fs::path log = fs::path(file_.string() + "-wal");
    ASSERT_TRUE(fs::exists(log));
    EXPECT_EQ(permissionsOf(log), ownerReadWrite);
}

TEST_F(PreferenceStoreTest, NotANumberIsRefusedAndReported) {
    PreferenceStore store = openClean();
    std::vector<std::string> errors;
    store.setErrorSink([&](const std::string& message) { errors.push_back(message); });
    store.setFloat("PlayerX", 4.0f);
    // The refused write must leave the earlier 4.0 in place and produce one message that quotes
    // the key.
    store.setFloat("PlayerX", std::nanf(""));
    EXPECT_EQ(store.getFloat("PlayerX"), 4.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("\"PlayerX\""));
}

// Ways a store file can be found unusable, each made the way it happens in the field.
struct DamagedCase {
    const char* name;
    // Writes the unusable file at the given path, in a folder the test has just emptied.
    void (*make)(const fs::path& file);
    const char* reason;  // part of the warning
};

void writeText(const fs::path& file) {
    // The temporary stream is closed at the end of the statement, so the text is on disk when the
    // function returns.
    std::ofstream(file) << "this is not a database at all";
}

void truncateValidStore(const fs::path& file) {
    {
        PreferenceStore store = PreferenceStore::open(file).store;
        // The entries make the database several pages long. The store is closed before the file is
        // halved, so the cut falls on the finished file: its start still looks like SQLite, but
        // later pages are gone.
        for (int i = 0; i < 300; ++i) {
            store.setInt("key" + std::to_string(i), i);
        }
    }
    fs::resize_file(file, fs::file_size(file) / 2);
}

void writeForeignDatabase(const fs::path& file) {
    runSql(file, "CREATE TABLE scores (name TEXT, points INTEGER);");
}

void writeStoreWithWrongColumns(const fs::path& file) {
    // The table has the expected name but a column called amount where the store uses value. The
    // id and version are set so that the complaint is about the columns and not about the kind of
    // database.
    runSql(file,
           "CREATE TABLE preferences (key TEXT PRIMARY KEY, amount INTEGER);"
           "PRAGMA application_id = 1196182851; PRAGMA user_version = 1;");
}

void writeNewerStoreLayout(const fs::path& file) {
    // The temporary result lives until the end of this statement, so the store is closed before
    // runSql changes the version from outside.
    PreferenceStore::open(file).store.setInt("MoneyAmount", 3);
    runSql(file, "PRAGMA user_version = 2;");
}

void writeOutOfRangeValue(const fs::path& file) {
    PreferenceStore::open(file).store.setInt("MoneyAmount", 3);
    // The number is 2^40, which SQLite holds without trouble but which is far above the int32
    // maximum of 2147483647. Cutting it to 32 bits would give 0, so the test demands a rejection
    // instead of a silently changed value.
    runSql(file, "UPDATE preferences SET value = 1099511627776 WHERE key = 'MoneyAmount';");
}

TEST_F(PreferenceStoreTest, UnusableFileIsMovedAsideIntactAndAnEmptyStoreUsed) {
    const DamagedCase cases[] = {
        {"text file", writeText, "not a database"},
        {"truncated", truncateValidStore, "malformed"},
        {"foreign database", writeForeignDatabase, "different kind of database"},
        {"wrong columns", writeStoreWithWrongColumns, "wrong columns"},
        {"newer layout", writeNewerStoreLayout, "version 2"},
        {"value out of range", writeOutOfRangeValue, "out of range"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty folder keeps copies of the previous case out of the count of one
        // below.
        fs::remove_all(root_);
        fs::create_directory(root_);
        c.make(file_);
        // The bytes are taken before the store sees the file, so the later comparison shows that
        // opening it did not alter what was moved aside.
        const std::string original = bytesOf(file_);

        PreferenceStore::OpenResult opened = PreferenceStore::open(file_);
        const std::vector<fs::path> copies = damagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(bytesOf(copies[0]), original);
        ASSERT_TRUE(opened.warning.has_value());
        EXPECT_THAT(*opened.warning, HasSubstr(c.reason));
        EXPECT_THAT(*opened.warning, HasSubstr(copies[0].string()));

        EXPECT_TRUE(opened.store.isPersistent());
        EXPECT_FALSE(opened.store.hasKey("MoneyAmount"));
        EXPECT_FALSE(opened.store.hasKey("key1"));
        opened.store.setInt("MoneyAmount", 9);
        // A second store opens the replacement while the first is still open, which shows that the
        // new file is valid and already holds the write.
        EXPECT_EQ(openClean().getInt("MoneyAmount"), 9);
    }
}

TEST_F(PreferenceStoreTest, RepeatedDamageKeepsEveryDamagedCopyAndItsLog) {
    const fs::path log = fs::path(file_.string() + "-wal");
    writeText(file_);
    // The log is made by hand beside the bad file, so the test can follow whether it moves along
    // with that file.
    std::ofstream(log, std::ios::binary) << "uncheckpointed frames";
    PreferenceStore::open(file_);
    // Damages the fresh file that the previous open left behind. The second copy needs a name of
    // its own, or it would overwrite the first.
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << "damaged again";
    PreferenceStore::open(file_);

    std::vector<std::string> contents;
    for (const fs::path& copy : damagedCopies()) {
        contents.push_back(bytesOf(copy));
        if (contents.back() == "this is not a database at all") {
            // A stale log left beside a fresh file would be replayed into it.
            EXPECT_EQ(bytesOf(copy.string() + "-wal"), "uncheckpointed frames");
        }
    }
    EXPECT_THAT(contents,
                ::testing::UnorderedElementsAre("this is not a database at all", "damaged again"));
}

TEST_F(PreferenceStoreTest, UnopenableLocationFallsBackToMemory) {
    // The parent folder does not exist, so no database can be created there. The store must still
    // work for this run and say that nothing will be kept.
    PreferenceStore::OpenResult opened = PreferenceStore::open(root_ / "missing" / "prefs");
    ASSERT_TRUE(opened.warning.has_value());
    EXPECT_THAT(*opened.warning, HasSubstr("will not be saved"));
    EXPECT_FALSE(opened.store.isPersistent());
    opened.store.setInt("MoneyAmount", 5);
    EXPECT_EQ(opened.store.getInt("MoneyAmount"), 5);
    EXPECT_TRUE(damagedCopies().empty());
}

TEST_F(PreferenceStoreTest, AStoreThatCannotBeWrittenIsReadAndNeverMovedAside) {
    {
        PreferenceStore store = openClean();
        store.setInt("MoneyAmount", 40);
        store.setFloat("PlayerX", 2.5f);
    }
    // Read after the scope above has closed the store, so these bytes are the settled file with
    // both values in it.
    const std::string saved = bytesOf(file_.string());
    // Where the write-ahead log must go stands a folder: the store can be read, not written,
    // as in a read-only data folder or on a full disk.
    fs::create_directory(file_.string() + "-wal");
    PreferenceStore::OpenResult opened = PreferenceStore::open(file_);
    ASSERT_TRUE(opened.warning.has_value());
    EXPECT_THAT(*opened.warning, HasSubstr("cannot be written"));
    EXPECT_THAT(*opened.warning, HasSubstr("will not be saved"));
    EXPECT_EQ(opened.store.getInt("MoneyAmount"), 40);
    EXPECT_EQ(opened.store.getFloat("PlayerX"), 2.5f);
    EXPECT_FALSE(opened.store.isPersistent());
    // The change stays in memory. The file must keep its bytes, and after the blocking folder is
    // removed a new store reads 40 and not 41.
    opened.store.setInt("MoneyAmount", 41);
    EXPECT_TRUE(damagedCopies().empty());
    EXPECT_EQ(bytesOf(file_.string()), saved);

    fs::remove(file_.string() + "-wal");
    EXPECT_EQ(openClean().getInt("MoneyAmount"), 40);
}

TEST_F(PreferenceStoreTest, FailedWriteIsReportedKeptInMemoryAndSavedLater) {
    PreferenceStore store = openClean();
    std::vector<std::string> errors;
    store.setErrorSink([&](const std::string& message) { errors.push_back(message); });
    store.setInt("MoneyAmount", 1);

    // Another program holding the write lock makes the save fail after the busy wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // The store uses a write-ahead log, where this transaction shuts out other writers but not
    // readers. That is why openClean can still read the old value 1 further down while the lock is
    // held.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("MoneyAmount", 2);
    store.deleteKey("IsRadarSold");  // absent, but the pending save is retried
    EXPECT_EQ(store.getInt("MoneyAmount"), 2);
    EXPECT_TRUE(store.hasUnsavedChanges());
    // Both the failed setInt and the retry during deleteKey ran into the lock, yet one message is
    // expected, and it names the key whose save failed first.
    ASSERT_EQ(errors.size(), 1u) << "one line while saving keeps failing";
    EXPECT_THAT(errors[0], HasSubstr("\"MoneyAmount\""));
    EXPECT_THAT(errors[0], HasSubstr("locked"));
    EXPECT_EQ(openClean().getInt("MoneyAmount"), 1);  // the file still holds the last save

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The first write after the lock is gone must carry the pending MoneyAmount with it: both keys
    // are found on reopening, and no further message appears.
    store.setFloat("PlayerX", 1.0f);
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(errors.size(), 1u);
    PreferenceStore reopened = openClean();
    EXPECT_EQ(reopened.getInt("MoneyAmount"), 2);
    EXPECT_EQ(reopened.getFloat("PlayerX"), 1.0f);
}

TEST_F(PreferenceStoreTest, ChangesThatFailedToSaveAreSavedWhenTheStoreCloses) {
    sqlite3* other = nullptr;
    {
        PreferenceStore store = openClean();
        store.setErrorSink([](const std::string&) {});
        ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        store.setInt("levelAt", 5);
        EXPECT_TRUE(store.hasUnsavedChanges());
        // The lock has to be released before the store is replaced, since closing is the last
        // chance to save levelAt and would meet the same lock.
        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        // Replacing the store by assignment closes it as well.
        store = PreferenceStore::inMemory();
    }
    EXPECT_EQ(openClean().getInt("levelAt"), 5);
}

// Permission bits do not bind the superuser, so these run only for ordinary users.
class PreferenceStorePermissionTest : public PreferenceStoreTest {
  protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the permission changes below are
        // not tried as the superuser.
        if (geteuid() == 0) {
            GTEST_SKIP() << "permission bits do not bind the superuser";
        }
        PreferenceStoreTest::SetUp();
    }
};

TEST_F(PreferenceStorePermissionTest, AFileTheUserCannotOpenIsLeftInPlace) {
    openClean().setInt("MoneyAmount", 4);
    // With no permission bits the file cannot be opened, which says nothing about its content, so
    // it must not be treated as damaged and moved aside.
    fs::permissions(file_, fs::perms::none);
    PreferenceStore::OpenResult opened = PreferenceStore::open(file_);
    ASSERT_TRUE(opened.warning.has_value());
    EXPECT_THAT(*opened.warning, HasSubstr("will not be saved"));
    EXPECT_TRUE(damagedCopies().empty());
    EXPECT_FALSE(opened.store.isPersistent());
    // Access is restored to show that the original file kept its value through the failed open.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(openClean().getInt("MoneyAmount"), 4);
}

TEST_F(PreferenceStorePermissionTest, ReadOnlyFileIsReadAndWritesAreReported) {
    openClean().setInt("MoneyAmount", 4);
    fs::permissions(file_, fs::perms::owner_read);
    PreferenceStore::OpenResult opened = PreferenceStore::open(file_);
    ASSERT_TRUE(opened.warning.has_value());
    EXPECT_THAT(*opened.warning, HasSubstr("read-only"));
    EXPECT_EQ(opened.store.getInt("MoneyAmount"), 4);
    std::vector<std::string> errors;
    opened.store.setErrorSink([&](const std::string& message) { errors.push_back(message); });
    opened.store.setInt("MoneyAmount", 8);
    opened.store.setInt("MoneyAmount", 9);
    EXPECT_EQ(opened.store.getInt("MoneyAmount"), 9);
    EXPECT_EQ(errors.size(), 1u);
    // The sink refers to errors, which is declared after opened and so is destroyed first.
    // Clearing the sink keeps a message sent while the store closes from reaching a vector that no
    // longer exists.
    opened.store.setErrorSink(nullptr);
}

}  // namespace
}  // namespace engine
