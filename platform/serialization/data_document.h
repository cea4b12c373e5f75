#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/outcome.h"
#include "platform/serialization/data_node.h"

namespace engine {

/// A parsed data file (JSON text). Parsing takes time in proportion to the text and refuses
/// malformed text and numbers beyond the range of doubles with the line and column of the
/// fault, and nesting deeper than kMaxDepth levels.
class DataDocument {
  public:
    static constexpr int kMaxDepth = 256;
    /// Largest file read: far above any scene or asset written by hand or by a tool, far below
    /// what would take the game minutes or gigabytes to parse. Unit: bytes.
    static constexpr std::uintmax_t kMaxFileBytes = 32u * 1024u * 1024u;

    /// `sourceName` names the text in error messages (usually its path in the assets folder).
    static Outcome<DataDocument> parse(std::string_view text, const std::string& sourceName);
    /// Reads and parses a file; a file that is missing, unreadable, not a plain file or larger
    /// than kMaxFileBytes is a failure naming `sourceName`.
    static Outcome<DataDocument> read(const std::filesystem::path& file,
                                      const std::string& sourceName);

    DataNode root() const;
    const std::string& sourceName() const { return sourceName_; }

  private:
    DataDocument(std::shared_ptr<const void> tree, std::string sourceName)
        : tree_(std::move(tree)), sourceName_(std::move(sourceName)) {}

    std::shared_ptr<const void> tree_;
    std::string sourceName_;
};

}  // namespace engine
