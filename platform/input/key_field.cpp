#include "platform/input/key_field.h"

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

}  // namespace engine
