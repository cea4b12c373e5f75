// Output paths of every kind a user may name, made in a test's own folder (never the system's
// devices), for tests of a program's output options:
//     OutputTargets targets(folder);
//     for (const auto& target : targets.kinds()) { run with target.path; targets.check(target); }
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

namespace engine::testing {

struct OutputTarget {
    std::string kind;  ///< "a symbolic link", "a file of mode 0600", ...
    std::filesystem::path path;
};

class OutputTargets {
  public:
    explicit OutputTargets(const std::filesystem::path& folder) : folder_(folder) {
        std::ofstream(folder / "private.txt") << "old";
        std::filesystem::permissions(folder / "private.txt", kOwnerOnly);
        std::ofstream(folder / "linked.txt") << "old";
        std::filesystem::create_symlink("linked.txt", folder / "link.txt");
        mkfifo((folder / "pipe").c_str(), 0600);
        kinds_ = {{"a file of mode 0600", folder / "private.txt"},
                  {"a symbolic link", folder / "link.txt"},
                  {"a named pipe", folder / "pipe"}};
        // Only a privileged user may make a device node; without one that case is left out.
        if (mknod((folder / "null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
            kinds_.push_back({"a device", folder / "null"});
    }

    const std::vector<OutputTarget>& kinds() const { return kinds_; }

    /// Call before the program writes to `target`: a named pipe needs its reader.
    void expectWrite(const OutputTarget& target) {
        if (target.kind == "a named pipe") {
            const std::filesystem::path pipe = target.path;
            piped_ = std::async(std::launch::async, [pipe] { return read(pipe); });
        }
    }

    /// After the write: the target is still of its kind and got something (the first line
    /// of it must contain `start`).
    void check(const OutputTarget& target, const std::string& start) {
        std::string written;
        if (target.kind == "a file of mode 0600") {
            EXPECT_EQ(
                std::filesystem::status(target.path).permissions() & std::filesystem::perms::all,
                kOwnerOnly);
            written = read(target.path);
        } else if (target.kind == "a symbolic link") {
            EXPECT_TRUE(std::filesystem::is_symlink(target.path));
            written = read(folder_ / "linked.txt");
        } else if (target.kind == "a named pipe") {
            EXPECT_TRUE(std::filesystem::is_fifo(target.path));
            written = piped_.get();
        } else {
            EXPECT_TRUE(std::filesystem::is_character_file(target.path));
            return;
        }
        EXPECT_NE(written.substr(0, written.find('\n')).find(start), std::string::npos)
            << target.kind << ": " << written.substr(0, 200);
    }

  private:
    static constexpr std::filesystem::perms kOwnerOnly =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    std::filesystem::path folder_;
    std::vector<OutputTarget> kinds_;
    std::future<std::string> piped_;
};

}  // namespace engine::testing
