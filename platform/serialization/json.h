#pragma once

// The one place that names the JSON library; nothing outside this folder includes it.
#include <nlohmann/json.hpp>

namespace engine::json_detail {

/// Keeps the members of records in the order of the file, for messages that follow the file.
using Json = nlohmann::ordered_json;

}  // namespace engine::json_detail
