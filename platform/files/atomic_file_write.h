#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace engine {

/// Writes `contents` to an output path the user named, doing what they would expect of it:
/// - a new path or a plain file is replaced atomically, so that a reader or a crash sees
///   either the old file or the complete new one, never a part: the bytes go to a temporary
///   file beside it, are flushed to disk, and the temporary file is renamed over it. A
///   replaced file keeps its permissions (and owner, where allowed); `mode` applies to a new
///   one (before the umask);
/// - a symbolic link is followed, and the file it points to is replaced (or made);
/// - a file with more than one name (a hard link) is rewritten in place, so that every name
///   keeps seeing it;
/// - a device, a named pipe or a socket is written directly, never replaced, and "-" writes
///   to standard output.
/// The temporary file's name is short whatever the target's ("." + "gloom-PID-N.tmp"), and
/// one left by a writer that was killed is removed by the next write into that folder.
/// Returns nullopt on success, else a message naming the file and the reason; on failure a
/// replaced file is untouched and no temporary is left.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& file,
                                               std::string_view contents, mode_t mode = 0644);

}  // namespace engine
