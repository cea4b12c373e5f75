/*
 * Reads a regular file into a string under a size limit, turning each refusal into a phrase that
 * follows the file's name. The file is opened first and then examined through the descriptor, so
 * the type and size checked belong to the very file that is read, even if its name is pointed
 * elsewhere meanwhile. The limit is applied to the reported size and again while reading.
 */
#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

using Result = Outcome<std::string>;

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a plain file";
}

/// Closes the descriptor however the read ends.
struct Descriptor {
    // Negative when open failed, in which case there is nothing to close.
    int value;
    ~Descriptor() {
        if (value >= 0)
            close(value);
    }
};

// With atLeast the size is only a lower bound: a limit of 10 gives "is more than 10 bytes; at most
// 10 are read".
std::string tooLarge(std::uintmax_t size, std::uintmax_t maxBytes, bool atLeast) {
    return std::string("is ") + (atLeast ? "more than " : "") + std::to_string(size) +
           " bytes; at most " + std::to_string(maxBytes) + " are read";
}

}  // namespace

Outcome<std::string> readWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    // Not blocking: opening a named pipe would otherwise wait for a writer.
    const Descriptor descriptor{open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (descriptor.value < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Result::failure("does not exist");
        return Result::failure(std::string("cannot be read: ") + std::strerror(errno));
    }
    struct stat status {};
    if (fstat(descriptor.value, &status) != 0)
        return Result::failure(std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return Result::failure("is " + kindOf(status.st_mode) + ", not a file");
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    // Comes before the reserve below, so an oversized file never causes a large allocation.
    if (size > maxBytes)
        return Result::failure(tooLarge(size, maxBytes, false));

    std::string contents;
    contents.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(descriptor.value, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Result::failure(std::string("cannot be read: ") + std::strerror(errno));
        }
        if (got == 0)
            break;
        // Tested before appending, so contents never exceeds the limit. With a limit of 100000,
        // reads of 65536 and then 40000 bytes fail at 105536, while a file of exactly 100000
        // passes.
        if (contents.size() + static_cast<std::size_t>(got) > maxBytes)
            return Result::failure(tooLarge(maxBytes, maxBytes, true));
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    return contents;
}

}  // namespace engine
