/*
 * Stores what a component type says about itself and answers lookups by name. The four lists share
 * two templates that need only a name member in their entries: one searches from the front, the
 * other refuses a repeat before adding.
 */
#include "platform/core/component_type.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/component.h"

namespace engine {
namespace {

// The result points into the vector itself, so a later addition to the same list may move the
// entries and leave it dangling. Finish describing a type before keeping such a pointer.
template <typename Info>
const Info* findByName(const std::vector<Info>& list, std::string_view name) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const Info& info) { return info.name == name; });
    return found == list.end() ? nullptr : &*found;
}

// The check comes before the push, so a refused entry leaves the list as it was.
template <typename Info>
void addUnique(std::vector<Info>& list, Info info, const std::string& typeName, const char* what) {
    if (findByName(list, info.name) != nullptr) {
        throw std::logic_error(typeName + " describes the " + what + " \"" + info.name +
                               "\" twice");
    }
    list.push_back(std::move(info));
}

}  // namespace

// An empty create_ makes this throw std::bad_function_call.
ComponentType::Made ComponentType::create() const {
    return create_();
}

const FieldInfo* ComponentType::findField(std::string_view name) const {
    return findByName(fields_, name);
}
const OperationInfo* ComponentType::findOperation(std::string_view name) const {
    return findByName(operations_, name);
}
const MessageInfo* ComponentType::findMessage(std::string_view name) const {
    return findByName(messages_, name);
}
const SequenceInfo* ComponentType::findSequence(std::string_view name) const {
    return findByName(sequences_, name);
}

void ComponentType::addField(FieldInfo field) {
    addUnique(fields_, std::move(field), name_, "field");
}
void ComponentType::addOperation(OperationInfo operation) {
    addUnique(operations_, std::move(operation), name_, "operation");
}
void ComponentType::addMessage(MessageInfo message) {
    addUnique(messages_, std::move(message), name_, "message");
}
void ComponentType::addSequence(SequenceInfo sequence) {
    addUnique(sequences_, std::move(sequence), name_, "sequence");
}

}  // namespace engine
