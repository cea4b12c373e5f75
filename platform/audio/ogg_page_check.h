#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

/// Walks the Ogg pages of a whole file and checks each page's checksum, that the pages
/// follow each other without gaps to the end of the file, and that the last page closes
/// its stream. The Vorbis decoder does neither check, so without this a cut or corrupted
/// file would decode into a shortened or garbled sound without a word. Returns what is
/// wrong, or nullopt for a sound file.
std::optional<std::string> checkOggPages(std::span<const std::uint8_t> bytes);

}  // namespace engine
