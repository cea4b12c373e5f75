#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/base/outcome.h"

namespace engine {

/// Reads all of a regular file of at most `maxBytes` bytes. Anything else is refused with the
/// reason in words, for the caller to put after the file's name: "does not exist", "is a
/// folder, not a file", "is a named pipe, not a file", "is 300000000 bytes; at most
/// 16777216 are read", "cannot be read: Permission denied". A named pipe or a device is
/// never waited on and a file that grows while it is read is never read without end.
Outcome<std::string> readWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace engine
