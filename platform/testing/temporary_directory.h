#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace engine {

/// A fresh folder under the system's temporary folder, removed with everything in it when
/// this goes out of scope, also when a failed assertion ends the test early. Entries a test
/// made unreadable or unwritable are removed as well.
class TemporaryDirectory {
  public:
    /// Throws std::runtime_error when no folder can be made.
    TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory();

    const std::filesystem::path& path() const { return path_; }
    /// `relative` inside the folder.
    std::filesystem::path operator/(const std::filesystem::path& relative) const {
        return path_ / relative;
    }
    /// Names of the entries directly inside, so a test can see that nothing was left behind.
    std::set<std::string> entries() const;

  private:
    std::filesystem::path path_;
};

}  // namespace engine
