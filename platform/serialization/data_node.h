#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What kind of value a data node holds.
enum class DataKind { null, boolean, integer, number, string, list, record };

/// A read-only view of one value of a parsed data file (scene, template, asset), with the path
/// at which it stands, so that whoever reads it can say exactly where a wrong value is.
///
/// The file format stays behind this type: code that reads scene content sees kinds, values
/// and paths only. A node keeps its document alive.
class DataNode {
  public:
    DataKind kind() const;
    bool isNull() const { return kind() == DataKind::null; }
    bool isBoolean() const { return kind() == DataKind::boolean; }
    bool isInteger() const { return kind() == DataKind::integer; }
    /// True for integers too: every integer is a number.
    bool isNumber() const { return kind() == DataKind::integer || kind() == DataKind::number; }
    bool isString() const { return kind() == DataKind::string; }
    bool isList() const { return kind() == DataKind::list; }
    bool isRecord() const { return kind() == DataKind::record; }

    bool boolean() const;             ///< [kind: boolean]
    std::int64_t integer() const;     ///< [kind: integer]
    double number() const;            ///< [kind: integer or number]
    const std::string& text() const;  ///< [kind: string]

    /// Number of elements of a list or members of a record; 0 for other kinds.
    std::size_t size() const;
    DataNode element(std::size_t index) const;                   ///< [kind: list, index < size()]
    std::optional<DataNode> member(std::string_view key) const;  ///< [kind: record]
    /// The member names of a record, in the order of the file.
    std::vector<std::string> keys() const;

    /// Where this value stands: a pointer path such as /objects/2/components/0/fields/x
    /// ("/" for the whole document).
    const std::string& path() const { return path_; }
    /// The value in words for error messages, e.g. `the string "ten"`, `the number 2.5`,
    /// `a list of 3 values`.
    std::string describe() const;

  private:
    friend class DataDocument;
    DataNode(std::shared_ptr<const void> document, const void* value, std::string path)
        : document_(std::move(document)), value_(value), path_(std::move(path)) {}

    std::shared_ptr<const void> document_;  ///< keeps the parsed tree alive
    const void* value_;                     ///< the value inside that tree
    std::string path_;
};

}  // namespace engine
