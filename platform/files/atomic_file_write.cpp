#include "platform/files/atomic_file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string failure(const std::filesystem::path& file, const char* step) {
    return "cannot write " + file.string() + ": " + step + ": " + std::strerror(errno);
}

// Unique within this process (counter) and across processes (pid).
std::filesystem::path temporaryNameFor(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = file;
    temporary += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    return temporary;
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
    std::filesystem::path directory = file.parent_path();
    if (directory.empty()) {
        directory = ".";
    }
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

}  // namespace

std::optional<std::string> writeFileAtomically(const std::filesystem::path& file,
                                               std::string_view contents, mode_t mode) {
    const std::filesystem::path temporary = temporaryNameFor(file);
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0) {
        return failure(file, "create temporary file");
    }
    const char* failedStep = nullptr;
    if (!writeAll(descriptor, contents)) {
        failedStep = "write";
    } else if (fsync(descriptor) != 0) {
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

}  // namespace engine
