/*
 * Walks a buffer page by page and returns the first problem found as text with the page's number
 * and byte offset. Each page's length comes from its own segment table, and its checksum is worked
 * out afresh and compared with the stored one. Its end flag then decides whether more bytes may
 * follow.
 */
#include "platform/audio/ogg_page_check.h"

#include <array>

namespace engine {
namespace {

constexpr std::size_t kPageHeaderSize = 27;  // up to and including the segment count
constexpr std::size_t kChecksumOffset = 22;
constexpr std::size_t kChecksumSize = 4;
constexpr std::uint8_t kEndOfStreamFlag = 0x04;

// Ogg's CRC-32: polynomial 0x04C11DB7, most significant bit first, no reflection, initial
// value and final xor 0.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        // For i = 1 the bit reaches the top after seven shifts and the eighth applies the
        // polynomial, so entry 1 is 0x04C11DB7.
        std::uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            value = (value & 0x80000000u) != 0 ? (value << 1) ^ 0x04C11DB7u : value << 1;
        }
        table[i] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

std::uint32_t pageChecksum(std::span<const std::uint8_t> page) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        // The checksum field itself counts as zeros.
        const bool inField = i >= kChecksumOffset && i < kChecksumOffset + kChecksumSize;
        const std::uint8_t byte = inField ? 0 : page[i];
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xFFu];
    }
    return crc;
}

// The field is stored low byte first. The page must hold at least 26 bytes, which the header size
// check in checkOggPages ensures.
std::uint32_t storedChecksum(std::span<const std::uint8_t> page) {
    return static_cast<std::uint32_t>(page[22]) | (static_cast<std::uint32_t>(page[23]) << 8) |
           (static_cast<std::uint32_t>(page[24]) << 16) |
           (static_cast<std::uint32_t>(page[25]) << 24);
}

}  // namespace

std::optional<std::string> checkOggPages(std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    std::size_t pageNumber = 0;
    bool ended = false;
    while (at < bytes.size()) {
        ++pageNumber;
        const std::string where =
            "page " + std::to_string(pageNumber) + " (byte " + std::to_string(at) + ")";
        // Tested before the header is read, so stray bytes and a second, well-formed stream are
        // refused alike.
        if (ended) {
            return "data after the end of the stream at " + where;
        }
        const std::span<const std::uint8_t> rest = bytes.subspan(at);
        if (rest.size() < kPageHeaderSize) {
            return "the file is cut off in " + where;
        }
        if (rest[0] != 'O' || rest[1] != 'g' || rest[2] != 'g' || rest[3] != 'S') {
            return "no page header at " + where + "; the file is damaged";
        }
        const std::size_t segments = rest[26];
        // The segment table must lie wholly inside the input before its entries are summed below.
        if (rest.size() < kPageHeaderSize + segments) {
            return "the file is cut off in " + where;
        }
        // Two segments with table entries 255 and 10 give 27 + 2 + 255 + 10 = 294 bytes.
        std::size_t pageSize = kPageHeaderSize + segments;
        for (std::size_t i = 0; i < segments; ++i) {
            pageSize += rest[kPageHeaderSize + i];
        }
        if (rest.size() < pageSize) {
            return "the file is cut off in " + where;
        }
        const std::span<const std::uint8_t> page = rest.first(pageSize);
        if (pageChecksum(page) != storedChecksum(page)) {
            return "checksum mismatch in " + where + "; the file is damaged";
        }
        ended = (page[5] & kEndOfStreamFlag) != 0;
        // A page is at least 27 bytes long, so the walk moves forward each time and ends.
        at += pageSize;
    }
    if (pageNumber == 0) {
        return "the file is empty";
    }
    if (!ended) {
        return "the stream has no end page; the file is cut off";
    }
    return std::nullopt;
}

}  // namespace engine
