/*
 * Reads a key field of a scene file by its name, and can later put the player's own choice in its
 * place. The field is written only once the name has parsed; refresh looks the choice up by
 * component type name and field name.
 */
#include "platform/input/key_field.h"

#include "platform/core/engine.h"
#include "platform/input/input_service.h"

namespace engine {

Outcome<void> FieldTraits<Key>::read(const DataNode& node, Key& out, LoadContext& context) {
    constexpr const char* kExpected = "a key name such as \"E\"";
    if (!node.isString())
        return context.mismatch(node, kExpected);
    Outcome<Key> key = parseKeyName(node.text());
    if (!key) {
        return context.problem(node, std::string("expected ") + kExpected + ", found " +
                                         node.describe() + keyNameHint(node.text()));
    }
    out = key.value();
    return Outcome<void>::success();
}

void FieldTraits<Key>::refresh(const Component& component, std::string_view field, Key& value) {
    // Without an input service the key already in the field stays.
    const auto* input = component.engine().findService<InputService>();
    if (input == nullptr)
        return;
    if (const auto chosen = input->bindings().chosenForField(component.type().name(), field))
        value = *chosen;
}

}  // namespace engine
