#include "platform/log/file_log_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

std::unique_ptr<FileLogSink> FileLogSink::open(const std::filesystem::path& file,
                                               std::string& error) {
    // The last run's log is what a player sends after a crash: it is kept under a second name
    // instead of being emptied by the run that follows.
    struct stat status {};
    if (lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        std::rename(file.c_str(), (file.string() + kPreviousSuffix).c_str());
    // The log may hold names from the player's session: owner-only, like the data folder.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        error = "cannot write the log file " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    std::FILE* stream = ::fdopen(descriptor, "w");
    if (stream == nullptr) {
        error = "cannot write the log file " + file.string() + ": " + std::strerror(errno);
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<FileLogSink>(new FileLogSink(stream));
}

FileLogSink::~FileLogSink() {
    std::fclose(file_);
}

void FileLogSink::write(const LogLine& line) {
    const std::string text = formatLogLine(line);
    std::fprintf(file_, "%s\n", text.c_str());
    std::fflush(file_);
}

}  // namespace engine
