#include "platform/core/interned_strings.h"

namespace engine {

const std::string& InternedStrings::intern(std::string_view text) {
    if (const auto found = kept_.find(text); found != kept_.end())
        return *found;
    return *kept_.emplace(text).first;
}

}  // namespace engine
