/*
 * Turns asset paths written in content into real files inside the assets folder and reads them for
 * the asset loaders. Resolving first judges the text of the path, then asks the file system what
 * is there, and last compares the real locations, so a path refused by its text never touches the
 * disk.
 */
#include "platform/core/asset_library.h"

#include <system_error>

#include "platform/files/whole_file.h"

namespace engine {
namespace {

std::string kindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a folder";
        case std::filesystem::file_type::fifo:
            return "a named pipe";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block:
            return "a device";
        case std::filesystem::file_type::socket:
            return "a socket";
        default:
            return "an entry of an unknown kind";
    }
}

}  // namespace

Engine& AssetSource::engine() const {
    return library_.engine();
}

Outcome<DataDocument> AssetSource::readDocument() const {
    return DataDocument::read(file_, relativePath_);
}

Outcome<std::string> AssetSource::readBytes() const {
    auto bytes = readWholeFile(file_, kMaxBytes);
    if (!bytes)
        return Outcome<std::string>::failure(relativePath_ + ": " + bytes.error());
    return bytes;
}

AssetLibrary::AssetLibrary(Engine& engine, std::filesystem::path root)
    : engine_(engine), root_(std::move(root)) {}

Outcome<std::filesystem::path> AssetLibrary::resolve(std::string_view relativePath) const {
    using Result = Outcome<std::filesystem::path>;
    const std::string quoted = "\"" + std::string(relativePath) + "\"";
    if (relativePath.empty())
        return Result::failure("an asset path is empty");
    // A backslash separates names on some platforms and is an ordinary character on others; a zero
    // character would cut the path short in system calls.
    if (relativePath.find('\\') != std::string_view::npos ||
        relativePath.find('\0') != std::string_view::npos) {
        return Result::failure("the asset path " + quoted + " may only use \"/\" between names");
    }
    const std::filesystem::path relative(relativePath);
    // Joining an absolute path to the root would replace the root. On Windows a path such as C:x
    // is not absolute but has a root name, and would replace it too.
    if (relative.is_absolute() || relative.has_root_name()) {
        return Result::failure("the asset path " + quoted +
                               " is absolute; asset paths are relative to the assets folder");
    }
    for (const auto& step : relative) {
        // Refuses every such step, even in a/../b, which would stay inside the folder.
        if (step == "..") {
            return Result::failure("the asset path " + quoted + " leaves the assets folder");
        }
    }
    const std::filesystem::path file = root_ / relative;
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(file, error).type();
    // Tested before the error code, which a missing file may also set, so that absence gets its
    // own message.
    if (type == std::filesystem::file_type::not_found) {
        return Result::failure("missing asset " + quoted + " (no such file in " + root_.string() +
                               ")");
    }
    if (error)
        return Result::failure("the asset " + quoted + " cannot be read: " + error.message());
    if (type != std::filesystem::file_type::regular)
        return Result::failure("the asset " + quoted + " is " + kindOf(type) + ", not a file");
    const auto real = std::filesystem::canonical(file, error);
    const auto realRoot = std::filesystem::canonical(root_, error);
    if (error)
        return Result::failure("the asset " + quoted + " cannot be resolved: " + error.message());
    // A symbolic link inside the folder may still point outside it.
    const auto mismatch = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    // Compared name by name, not as text: with the root /data/assets, the file /data/assets2/x
    // differs at the second name and is refused, though its text starts the same.
    if (mismatch.first != realRoot.end()) {
        return Result::failure("the asset path " + quoted +
                               " leads outside the assets folder through a symbolic link");
    }
    // The canonical path is also the cache key in load, so different spellings of one file share
    // one loaded asset.
    return real;
}

}  // namespace engine
