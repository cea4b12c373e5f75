#include "platform/serialization/data_document.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/files/whole_file.h"
#include "platform/serialization/json.h"

namespace engine {
namespace {

using json_detail::Json;

/// Builds the tree from the parser's events in one pass, so that reading stays linear in
/// the size of the text: members are appended to their record directly (a record looks a
/// repeated name up in a hash table, and the later value wins as in any JSON reader), and
/// nesting deeper than the limit stops the parse at once.
class TreeBuilder {
  public:
    using Integer = Json::number_integer_t;
    using Unsigned = Json::number_unsigned_t;
    using Float = Json::number_float_t;

    explicit TreeBuilder(std::string_view text) : text_(text) {}

    bool null() { return add(Json(nullptr)); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(Integer value) { return add(Json(value)); }
    bool number_unsigned(Unsigned value) { return add(Json(value)); }
    bool number_float(Float value, const std::string&) { return add(Json(value)); }
    bool string(std::string& value) { return add(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return false; }  // not part of JSON text

    bool start_object(std::size_t) { return open(Json(Json::value_t::object)); }
    bool start_array(std::size_t) { return open(Json(Json::value_t::array)); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& name) {
        OpenValue& record = open_.back();
        const auto [found, added] = record.memberIndex.try_emplace(name, members(record).size());
        pendingMember_ = added ? kNewMember : found->second;
        pendingKey_ = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::json::exception& ex) {
        // `position` is just past the token at fault.
        error_ = describeError(position - std::min(position, lastToken.size()), ex);
        return false;
    }

    /// The whole tree; only after a parse that succeeded.
    Json takeRoot() { return std::move(root_); }
    /// Why the parse stopped, without the source name.
    const std::string& error() const { return error_; }

  private:
    static constexpr std::size_t kNewMember = static_cast<std::size_t>(-1);

    struct OpenValue {
        Json* value;
        std::unordered_map<std::string, std::size_t> memberIndex;  ///< records only
    };

    static Json::object_t::Container& members(OpenValue& record) {
        return record.value->get_ref<Json::object_t&>();
    }

    /// Places `value` in the innermost open list or record (or as the root) and returns it.
    /// Values still open are always the last in their parent, so no later insertion moves them.
    Json* place(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        OpenValue& parent = open_.back();
        if (parent.value->is_array()) {
            Json::array_t& list = parent.value->get_ref<Json::array_t&>();
            list.push_back(std::move(value));
            return &list.back();
        }
        Json::object_t::Container& record = members(parent);
        if (pendingMember_ != kNewMember) {
            record[pendingMember_].second = std::move(value);
            return &record[pendingMember_].second;
        }
        record.emplace_back(std::move(pendingKey_), std::move(value));
        return &record.back().second;
    }

    bool add(Json value) {
        place(std::move(value));
        return true;
    }

    bool open(Json container) {
        if (open_.size() >= static_cast<std::size_t>(DataDocument::kMaxDepth)) {
            error_ = "values are nested more than " + std::to_string(DataDocument::kMaxDepth) +
                     " levels deep";
            return false;
        }
        Json* placed = place(std::move(container));
        open_.push_back({placed, {}});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    /// "malformed JSON at line 3, column 7: syntax error while parsing ...", or for a number
    /// beyond the range of doubles "at line 1, column 12: the number 1e309 is too large";
    /// `tokenStart` is the offset of the token at fault in the text.
    std::string describeError(std::size_t tokenStart, const nlohmann::json::exception& ex) const {
        const std::string what = ex.what();
        if (dynamic_cast<const nlohmann::json::parse_error*>(&ex) != nullptr) {
            const auto at = what.find("at line");
            return "malformed JSON " + (at != std::string::npos ? what.substr(at) : what);
        }
        const auto quote = what.find('\'');
        const std::string number =
            quote == std::string::npos ? "" : what.substr(quote + 1, what.rfind('\'') - quote - 1);
        return "at " + lineAndColumn(tokenStart) + ": the number " + number +
               " is too large (beyond the range of numbers)";
    }

    /// Both counted from 1, as editors show them.
    std::string lineAndColumn(std::size_t offset) const {
        const std::string_view before = text_.substr(0, std::min(offset, text_.size()));
        std::size_t line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        return "line " + std::to_string(line) + ", column " +
               std::to_string(before.size() - lineStart + 1);
    }

    std::string_view text_;
    Json root_;
    std::vector<OpenValue> open_;
    std::string pendingKey_;
    std::size_t pendingMember_ = kNewMember;
    std::string error_;
};

}  // namespace

Outcome<DataDocument> DataDocument::parse(std::string_view text, const std::string& sourceName) {
    TreeBuilder builder(text);
    if (!Json::sax_parse(text, &builder))
        return Outcome<DataDocument>::failure(sourceName + ": " + builder.error());
    auto tree = std::make_shared<Json>(builder.takeRoot());
    return DataDocument(std::shared_ptr<const void>(tree, tree.get()), sourceName);
}

Outcome<DataDocument> DataDocument::read(const std::filesystem::path& file,
                                         const std::string& sourceName) {
    auto text = readWholeFile(file, kMaxFileBytes);
    if (!text)
        return Outcome<DataDocument>::failure(sourceName + ": " + text.error());
    return parse(text.value(), sourceName);
}

DataNode DataDocument::root() const {
    return DataNode(tree_, tree_.get(), "/");
}

}  // namespace engine
