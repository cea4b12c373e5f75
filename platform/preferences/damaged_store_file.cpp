/*
 * Renames an unusable store file to a free, time-stamped name and takes its SQLite sidecars along.
 * The name is chosen by checking candidates first, then settled by a move that fails if the name
 * has been taken meanwhile. The main file moves before its sidecars, and a sidecar failure is
 * reported without moving it back. Failed moves leave their reason in errno, which the callers
 * turn into text.
 */
#include "platform/preferences/damaged_store_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// SQLite keeps uncheckpointed commits in "-wal" and pre-commit pages in "-journal": both may
// hold the player's data. "-shm" is only an index of the log.
constexpr const char* kDataSidecars[] = {"-wal", "-journal"};
constexpr const char* kIndexSidecar = "-shm";
constexpr int kMaxNameAttempts = 100;

// Whole seconds only, so two moves within one second get the same stamp and need the numbered
// names. The text is 16 characters, well within the buffer.
std::string utcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Looks at the link itself, so a dangling symbolic link still counts as a taken name.
bool pathExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// rename() would silently replace an existing destination; this refuses instead.
bool moveWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // File systems without the no-replace flag: a hard link fails on an existing name.
    if (link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    return unlink(from.c_str()) == 0;
}

std::optional<std::string> moveSidecars(const fs::path& file, const fs::path& destination) {
    std::error_code error;
    for (const char* suffix : kDataSidecars) {
        const fs::path sidecar = withSuffix(file, suffix);
        if (!pathExists(sidecar)) {
            continue;
        }
        // On error file_size returns the largest value, not 0, so a log whose size cannot be read
        // is moved rather than deleted.
        if (fs::is_regular_file(sidecar, error) && fs::file_size(sidecar, error) == 0) {
            fs::remove(sidecar, error);
        } else if (!moveWithoutReplacing(sidecar, withSuffix(destination, suffix))) {
            return "cannot move " + sidecar.string() + ": " + std::strerror(errno);
        }
    }
    fs::remove(withSuffix(file, kIndexSidecar), error);
    return std::nullopt;
}

}  // namespace

std::variant<fs::path, std::string> moveDamagedFileAside(
    const fs::path& file, std::chrono::system_clock::time_point now) {
    const std::string base = ".damaged-" + utcStamp(now);
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        const fs::path destination =
            withSuffix(file, attempt == 1 ? base : base + "-" + std::to_string(attempt));
        // The sidecar names must be free too, or the main file could move and its log then be
        // refused.
        const bool nameTaken = pathExists(destination) ||
                               pathExists(withSuffix(destination, "-wal")) ||
                               pathExists(withSuffix(destination, "-journal"));
        if (nameTaken) {
            continue;
        }
        if (!moveWithoutReplacing(file, destination)) {
            // Another process took the name after the check above: attempt 1 is followed by "-2",
            // and so on up to "-100".
            if (errno == EEXIST) {
                continue;
            }
            return "cannot move " + file.string() + ": " + std::strerror(errno);
        }
        if (std::optional<std::string> error = moveSidecars(file, destination)) {
            return "moved it to " + destination.string() + ", but " + *error;
        }
        return destination;
    }
    return "cannot move " + file.string() + ": every name for the damaged copy is taken";
}

}  // namespace engine
