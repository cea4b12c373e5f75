#include "platform/testing/temporary_directory.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Gives the owner full rights on `folder` and every folder below it, so that removing
/// the tree cannot stop at one a test locked.
void unlockTree(const fs::path& folder) {
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    // Each folder is unlocked when it is met, before the walk goes into it.
    for (auto entry = fs::recursive_directory_iterator(folder, ignored);
         entry != fs::recursive_directory_iterator(); entry.increment(ignored)) {
        if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
}

}  // namespace

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (fs::temp_directory_path() / "gloom_test_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
    if (fs::exists(path_, ignored)) {
        unlockTree(path_);
        fs::remove_all(path_, ignored);
    }
}

std::set<std::string> TemporaryDirectory::entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace engine
