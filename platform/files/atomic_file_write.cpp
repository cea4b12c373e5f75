#include "platform/files/atomic_file_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kTemporaryPrefix = ".gloom-";
constexpr std::string_view kTemporarySuffix = ".tmp";
/// As the kernel's own limit on links followed in one path.
constexpr int kMaxLinksFollowed = 40;

std::string failure(const std::filesystem::path& file, const char* step) {
    return "cannot write " + file.string() + ": " + step + ": " + std::strerror(errno);
}

std::filesystem::path directoryOf(const std::filesystem::path& file) {
    const std::filesystem::path directory = file.parent_path();
    return directory.empty() ? std::filesystem::path(".") : directory;
}

// Unique within this process (counter) and across processes (pid); short, so that a target
// whose name is near the length limit still gets one.
std::filesystem::path temporaryNameFor(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    return directoryOf(file) / (std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-" +
                                std::to_string(counter++) + std::string(kTemporarySuffix));
}

/// The process that made a temporary file of ours from its name, or 0 for any other name.
pid_t writerOf(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
        return 0;
    name.remove_prefix(kTemporaryPrefix.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    return error == std::errc() && end != name.data() && *end == '-' ? pid : 0;
}

/// Removes temporary files of writers that no longer run (killed mid-write): a live
/// writer's file, and every file not named like ours, are left alone.
void removeAbandonedTemporaries(const std::filesystem::path& directory) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const pid_t writer = writerOf(entry.path().filename().native());
        if (writer > 0 && writer != getpid() && kill(writer, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

bool writeAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = write(descriptor, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; failure here is not reported because the data is
// already safe in the file and the rename has happened in the running system.
void syncDirectoryOf(const std::filesystem::path& file) {
    const int descriptor = open(directoryOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

/// The path with every symbolic link at its end followed: the file a write should reach.
/// A link to nothing gives the path it points to, where the file will be made.
std::optional<std::filesystem::path> followLinks(std::filesystem::path file) {
    for (int followed = 0; followed < kMaxLinksFollowed; ++followed) {
        struct stat status {};
        if (lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return file;
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(file, error);
        if (error) {
            errno = error.value();
            return std::nullopt;
        }
        file = target.is_absolute() ? target : directoryOf(file) / target;
    }
    errno = ELOOP;
    return std::nullopt;
}

/// Writes into an existing file that is not replaced (a device, a pipe, a file of several
/// names): opened for writing as it is, emptied first if it is a plain file.
std::optional<std::string> writeInPlace(const std::filesystem::path& file,
                                        std::string_view contents, int flags) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | flags);
    if (descriptor < 0)
        return failure(file, "open");
    const char* failedStep = writeAll(descriptor, contents) ? nullptr : "write";
    const int savedErrno = errno;
    if (close(descriptor) != 0 && failedStep == nullptr)
        failedStep = "close";
    else
        errno = savedErrno;
    return failedStep == nullptr ? std::nullopt : std::optional(failure(file, failedStep));
}

std::optional<std::string> writeToStandardOutput(std::string_view contents) {
    if (!writeAll(STDOUT_FILENO, contents))
        return failure("standard output", "write");
    return std::nullopt;
}

/// `existing` is the replaced file's status, or null for a new file.
std::optional<std::string> replaceAtomically(const std::filesystem::path& file,
                                             std::string_view contents, mode_t mode,
                                             const struct stat* existing) {
    removeAbandonedTemporaries(directoryOf(file));
    const std::filesystem::path temporary = temporaryNameFor(file);
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0) {
        return failure(file, "create temporary file");
    }
    const char* failedStep = nullptr;
    if (existing != nullptr) {
        // The owner may only be kept by a user allowed to give files away; the permissions
        // are kept after it, since a change of owner may clear the set-id bits.
        (void)fchown(descriptor, existing->st_uid, existing->st_gid);
        if (fchmod(descriptor, existing->st_mode & 07777) != 0)
            failedStep = "keep the permissions";
    }
    if (failedStep == nullptr && !writeAll(descriptor, contents)) {
        failedStep = "write";
    } else if (failedStep == nullptr && fsync(descriptor) != 0) {
        failedStep = "flush to disk";
    }
    const int savedErrno = errno;
    if (close(descriptor) != 0 && failedStep == nullptr) {
        failedStep = "close";
    } else {
        errno = savedErrno;
    }
    if (failedStep == nullptr && rename(temporary.c_str(), file.c_str()) != 0) {
        failedStep = "rename into place";
    }
    if (failedStep != nullptr) {
        std::string message = failure(file, failedStep);
        unlink(temporary.c_str());
        return message;
    }
    syncDirectoryOf(file);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> writeFileAtomically(const std::filesystem::path& file,
                                               std::string_view contents, mode_t mode) {
    if (file == "-")
        return writeToStandardOutput(contents);
    const std::optional<std::filesystem::path> target = followLinks(file);
    if (!target)
        return failure(file, "follow the symbolic link");
    struct stat status {};
    if (stat(target->c_str(), &status) != 0) {
        if (errno != ENOENT)
            return failure(*target, "look at the file");
        return replaceAtomically(*target, contents, mode, nullptr);
    }
    if (S_ISDIR(status.st_mode))
        return "cannot write " + target->string() + ": it is a folder";
    if (!S_ISREG(status.st_mode))
        return writeInPlace(*target, contents, 0);
    if (status.st_nlink > 1)
        return writeInPlace(*target, contents, O_TRUNC);
    return replaceAtomically(*target, contents, mode, &status);
}

}  // namespace engine
