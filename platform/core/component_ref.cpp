/*
 * Builds the error a checked reference throws when its component cannot be read, with separate
 * wording for a reference never set, a target whose memory is gone, and a target marked destroyed
 * whose memory still stands.
 */
#include "platform/core/component_ref.h"

#include "platform/core/component.h"
#include "platform/core/missing_reference_error.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_name.h"

namespace engine {
namespace {

// Only the first letter counts: "AudioSource" gives "an AudioSource", while an empty noun falls to
// "a ".
std::string article(const std::string& noun) {
    const bool vowel =
        !noun.empty() && std::string("AEIOUaeiou").find(noun[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + noun;
}

}  // namespace

void ComponentRef::throwMissing(const std::type_info& expected) const {
    const std::string typeName =
        expected == typeid(Component) ? std::string("component") : readableTypeName(expected);
    // Past this check the target can still be dereferenced, which lets the last message name its
    // object.
    if (!target_.present()) {
        throw MissingReferenceError(empty() ? "empty reference to " + article(typeName)
                                            : "reference to " + article(typeName) +
                                                  " that has been destroyed");
    }
    throw MissingReferenceError("reference to the destroyed " + typeName + " of \"" +
                                target_.get()->object().name() + "\"");
}

}  // namespace engine
