/*
 * Gives read-only access to one value inside a parsed JSON tree. A node carries a shared handle to
 * the tree, an untyped pointer to its value and the path of that value. kind() maps the library's
 * types onto the engine's kinds, and the typed readers assert that kind, so callers check it
 * first. element() and member() step down, handing the child the same tree handle and a longer
 * path.
 */
#include "platform/serialization/data_node.h"

#include <cassert>
#include <limits>
#include <sstream>

#include "platform/serialization/json.h"

namespace engine {
namespace {

using json_detail::Json;

// The cast holds only while every node is built from the address of a Json value; the header
// stores untyped pointers so that it needs no JSON library.
const Json& asJson(const void* value) {
    return *static_cast<const Json*>(value);
}

/// Escapes a member name for a pointer path ("/" and "~" have meanings there).
std::string escapeKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        // "~" starts both escapes, so it must be escaped itself or the path could not be read
        // back: "A/B~C" becomes "A~1B~0C".
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string childPath(const std::string& parent, std::string_view step) {
    // The root's path is already a slash, so it is dropped before joining: "/" and "objects" give
    // "/objects", not "//objects".
    return (parent == "/" ? std::string() : parent) + "/" + std::string(step);
}

}  // namespace

DataKind DataNode::kind() const {
    const Json& value = asJson(value_);
    switch (value.type()) {
        case Json::value_t::null:
            return DataKind::null;
        case Json::value_t::boolean:
            return DataKind::boolean;
        case Json::value_t::number_integer:
            return DataKind::integer;
        case Json::value_t::number_unsigned:
            // Unsigned values up to 9223372036854775807 count as integers; one more,
            // 9223372036854775808, is a number, so integer() never has to wrap.
            return value.get<std::uint64_t>() <=
                           static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                       ? DataKind::integer
                       : DataKind::number;
        case Json::value_t::number_float:
            return DataKind::number;
        case Json::value_t::string:
            return DataKind::string;
        case Json::value_t::array:
            return DataKind::list;
        case Json::value_t::object:
            return DataKind::record;
        case Json::value_t::binary:
        case Json::value_t::discarded:
            break;
    }
    return DataKind::null;
}

bool DataNode::boolean() const {
    assert(isBoolean());
    return asJson(value_).get<bool>();
}

std::int64_t DataNode::integer() const {
    assert(isInteger());
    const Json& value = asJson(value_);
    // The library stores non-negative whole numbers as unsigned. kind() has ruled out those above
    // the signed range, so the cast keeps the value.
    if (value.is_number_unsigned())
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    return value.get<std::int64_t>();
}

double DataNode::number() const {
    assert(isNumber());
    return asJson(value_).get<double>();
}

const std::string& DataNode::text() const {
    assert(isString());
    // The reference points into the tree and stays valid only while a node or document holds that
    // tree.
    return asJson(value_).get_ref<const std::string&>();
}

std::size_t DataNode::size() const {
    const Json& value = asJson(value_);
    // The library reports size 1 for a plain string or number, so it is asked only about lists and
    // records.
    return value.is_array() || value.is_object() ? value.size() : 0;
}

DataNode DataNode::element(std::size_t index) const {
    assert(isList() && index < size());
    return DataNode(document_, &asJson(value_)[index], childPath(path_, std::to_string(index)));
}

std::optional<DataNode> DataNode::member(std::string_view key) const {
    assert(isRecord());
    const Json& value = asJson(value_);
    // Records keep file order in a flat sequence, so this search takes time in proportion to the
    // number of members.
    const auto found = value.find(key);
    if (found == value.end())
        return std::nullopt;
    // The lookup uses the plain key; only the path gets the escaped one.
    return DataNode(document_, &*found, childPath(path_, escapeKey(key)));
}

std::vector<std::string> DataNode::keys() const {
    std::vector<std::string> out;
    const Json& value = asJson(value_);
    if (!value.is_object())
        return out;
    for (const auto& item : value.items())
        out.push_back(item.key());
    return out;
}

std::string DataNode::describe() const {
    const Json& value = asJson(value_);
    switch (kind()) {
        case DataKind::null:
            return "null";
        case DataKind::boolean:
            return value.get<bool>() ? "true" : "false";
        case DataKind::integer:
            return "the whole number " + value.dump();
        case DataKind::number:
            // Whole numbers above the signed range also land here and are printed with all their
            // digits.
            return "the number " + value.dump();
        case DataKind::string: {
            std::string text = value.get<std::string>();
            if (text.size() > 60)
                text = text.substr(0, 57) + "...";
            return "the string " + Json(text).dump();
        }
        case DataKind::list:
            return value.empty() ? "an empty list"
                                 : "a list of " + std::to_string(value.size()) +
                                       (value.size() == 1 ? " value" : " values");
        case DataKind::record:
            return value.empty() ? "an empty record" : "a record";
    }
    return "a value";
}

}  // namespace engine
