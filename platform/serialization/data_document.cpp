#include "platform/serialization/data_document.h"

#include <fstream>
#include <sstream>

#include "platform/serialization/json.h"

namespace engine {
namespace {

using json_detail::Json;

struct TooDeep {};

/// The parser's own message without its internal prefix, e.g.
/// "at line 3, column 7: syntax error while parsing object key - ...".
std::string readableParseError(const std::string& what) {
    const auto at = what.find("at line");
    if (at != std::string::npos)
        return what.substr(at);
    const auto colon = what.find("] ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

Outcome<DataDocument> DataDocument::parse(std::string_view text, const std::string& sourceName) {
    const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        auto tree = std::make_shared<Json>(Json::parse(text, limitDepth));
        return DataDocument(std::shared_ptr<const void>(tree, tree.get()), sourceName);
    } catch (const TooDeep&) {
        return Outcome<DataDocument>::failure(sourceName + ": values are nested more than " +
                                              std::to_string(kMaxDepth) + " levels deep");
    } catch (const Json::parse_error& error) {
        return Outcome<DataDocument>::failure(sourceName + ": malformed JSON " +
                                              readableParseError(error.what()));
    }
}

Outcome<DataDocument> DataDocument::read(const std::filesystem::path& file,
                                         const std::string& sourceName) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Outcome<DataDocument>::failure(sourceName + ": the file cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return Outcome<DataDocument>::failure(sourceName + ": the file cannot be read");
    return parse(text.str(), sourceName);
}

DataNode DataDocument::root() const {
    return DataNode(tree_, tree_.get(), "/");
}

}  // namespace engine
