/*
 * Builds the failed outcomes that field readers return, putting the file name and the node's path
 * first so that a message leads to the faulty value.
 */
#include "platform/core/load_context.h"

namespace engine {

Outcome<void> LoadContext::mismatch(const DataNode& node, std::string_view expected) const {
    return Outcome<void>::failure(sourceName() + ": " + node.path() + ": expected " +
                                  std::string(expected) + ", found " + node.describe());
}

Outcome<void> LoadContext::problem(const DataNode& node, std::string_view message) const {
    return Outcome<void>::failure(sourceName() + ": " + node.path() + ": " + std::string(message));
}

}  // namespace engine
