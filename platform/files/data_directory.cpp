/*
 * Works out where the player's data goes and makes that folder usable. The environment is tried
 * first; if it gives no location, the home folder from the user database goes through the same
 * rule in place of HOME. An empty path stands for no location, and prepareDataDirectory() turns it
 * into a message, so the result of defaultDataDirectory() can be passed straight to it.
 */
#include "platform/files/data_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {
namespace {

bool isAbsolutePath(const char* value) {
    return value != nullptr && value[0] == '/';
}

std::filesystem::path homeFromUserDatabase() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is no error: the call returns 0 and leaves `found` null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || !isAbsolutePath(found->pw_dir)) {
        return {};
    }
    // pw_dir points into `buffer`, so it is copied into the returned path before the buffer is
    // destroyed.
    return found->pw_dir;
}

std::string describe(const std::filesystem::path& directory, const std::string& reason) {
    return "data directory " + directory.string() + ": " + reason;
}

}  // namespace

std::filesystem::path dataDirectoryFrom(const char* xdgDataHome, const char* home) {
    if (isAbsolutePath(xdgDataHome)) {
        return std::filesystem::path(xdgDataHome) / kDataDirectoryName;
    }
    if (isAbsolutePath(home)) {
        return std::filesystem::path(home) / ".local" / "share" / kDataDirectoryName;
    }
    return {};
}

std::filesystem::path defaultDataDirectory() {
    std::filesystem::path directory =
        dataDirectoryFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (directory.empty()) {
        const std::filesystem::path home = homeFromUserDatabase();
        if (!home.empty()) {
            directory = dataDirectoryFrom(nullptr, home.c_str());
        }
    }
    return directory;
}

std::optional<std::string> prepareDataDirectory(const std::filesystem::path& directory) {
    if (directory.empty()) {
        return describe(directory,
                        "no location known (neither XDG_DATA_HOME nor HOME names a folder)");
    }
    // Walk down from the root so that each folder we create gets 0700 from the start;
    // create_directories would create them with the umask's wider default first.
    std::filesystem::path prefix;
    for (const std::filesystem::path& part : directory.lexically_normal()) {
        prefix /= part;
        // The root needs no creating, and a trailing slash yields an empty last part.
        if (part.empty() || part == prefix.root_path()) {
            continue;
        }
        // A plain file in the way also gives EEXIST: as a parent it makes the next mkdir fail, and
        // as the last part it is caught by the directory check below.
        if (mkdir(prefix.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            return describe(directory,
                            "cannot create " + prefix.string() + ": " + std::strerror(errno));
        }
    }
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error)) {
        return describe(directory, "exists but is not a directory");
    }
    // Making a file in a folder takes search permission as well as write permission.
    if (access(directory.c_str(), W_OK | X_OK) != 0) {
        return describe(directory, std::string("not writable: ") + std::strerror(errno));
    }
    return std::nullopt;
}

}  // namespace engine
