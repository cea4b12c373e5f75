#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace engine {

/// Replaces `file` with `contents` so that a reader or a crash sees either the old file or
/// the complete new one, never a part: the bytes go to a temporary file beside it, are
/// flushed to disk, and the temporary file is renamed over the target. `mode` applies to a
/// newly written file (before the umask). Returns nullopt on success, else a message naming
/// the file and the reason; on failure the old file is untouched and no temporary is left.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& file,
                                               std::string_view contents, mode_t mode = 0644);

}  // namespace engine
