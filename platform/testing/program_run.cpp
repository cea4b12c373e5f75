/*
 * Runs a shell command as a child process and gathers what it writes through pipes. The parent
 * opens the pipes and /dev/null before forking; the child moves them onto its standard streams and
 * becomes /bin/sh, while the parent closes its write ends, drains the pipes to end of file and
 * only then waits for the exit status. A failure to set up or to fork is told as text in the run's
 * output, with the exit code left at -1.
 */
#include "platform/testing/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

/// Both ends of a pipe, closed when they go out of scope.
struct Pipe {
    int read = -1;
    int write = -1;
    // O_CLOEXEC keeps the original descriptors out of the shell; the copies dup2 puts on the
    // standard streams do not inherit the flag. On failure both ends stay -1, which open() reports
    // as false.
    Pipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            read = ends[0];
            write = ends[1];
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    bool open() const { return read >= 0; }
    void closeRead() {
        if (read >= 0)
            ::close(std::exchange(read, -1));
    }
    void closeWrite() {
        if (write >= 0)
            ::close(std::exchange(write, -1));
    }
};

/// In the child: sets up its standard streams and folder, then becomes the shell. Only
/// async-signal-safe calls, as after fork in a program that may have threads.
[[noreturn]] void becomeShell(const std::string& commandLine, const ProgramOptions& options,
                              int outputEnd, int errorEnd, int nullInput) {
    if (::dup2(nullInput, STDIN_FILENO) < 0 || ::dup2(outputEnd, STDOUT_FILENO) < 0 ||
        ::dup2(errorEnd, STDERR_FILENO) < 0) {
        ::_exit(127);
    }
    if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) {
        static constexpr char kMessage[] = "runProgram: cannot enter the working folder\n";
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
        ::_exit(127);
    }
    ::execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

/// Reads both pipes until the program has closed them, without letting either fill up.
void collect(Pipe& output, Pipe* errors, ProgramRun& run) {
    std::array<char, 4096> buffer{};
    std::array<pollfd, 2> watched{pollfd{output.read, POLLIN, 0},
                                  pollfd{errors ? errors->read : -1, POLLIN, 0}};
    // Slot i of `into` receives what descriptor i of `watched` delivers, so the two arrays must
    // keep the same order. Without an error pipe, slot 1 of `watched` holds -1 and is skipped.
    std::array<std::string*, 2> into{&run.output, &run.errors};
    int open = errors ? 2 : 1;
    while (open > 0) {
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (std::size_t i = 0; i < watched.size(); ++i) {
            // A closed write end sets revents as well (POLLHUP), so the read below still runs and
            // returns 0, which retires the descriptor.
            if (watched[i].fd < 0 || watched[i].revents == 0)
                continue;
            const ssize_t got = ::read(watched[i].fd, buffer.data(), buffer.size());
            if (got > 0) {
                into[i]->append(buffer.data(), static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                watched[i].fd = -1;  // poll skips negative descriptors
                --open;
            }
        }
    }
}

}  // namespace

ProgramRun runProgram(const std::string& commandLine, const ProgramOptions& options) {
    ProgramRun run;
    Pipe output;
    Pipe errors;
    const int nullInput = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (!output.open() || (options.separateErrors && !errors.open()) || nullInput < 0) {
        run.output = std::string("runProgram: cannot set up the pipes: ") + std::strerror(errno);
        if (nullInput >= 0)
            ::close(nullInput);
        return run;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        becomeShell(commandLine, options, output.write,
                    options.separateErrors ? errors.write : output.write, nullInput);
    }
    ::close(nullInput);
    if (child < 0) {
        run.output = std::string("runProgram: cannot start: ") + std::strerror(errno);
        return run;
    }
    // While the parent holds a write end, read cannot report end of file, so collect would wait
    // forever on a program that has already finished.
    output.closeWrite();
    errors.closeWrite();
    collect(output, options.separateErrors ? &errors : nullptr, run);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return run;
    }
    // `exit 3` gives 3; a program ended by signal 9 has no exit status and gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace engine
