/*
 * Swaps references to copied originals for references to their copies, by binary search in address
 * tables that are sorted at the first look-up after an addition.
 */
#include "platform/core/object_remap.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace engine {
namespace {

/// The copy of `original` in `pairs` (sorted by original), or null.
template <typename T, typename Pair>
T* copyOf(const std::vector<Pair>& pairs, const T* original) {
    const auto found = std::lower_bound(
        pairs.begin(), pairs.end(), original,
        [](const Pair& pair, const T* key) { return std::less<const T*>()(pair.original, key); });
    // The search yields the first pair not below the key, so an original without a copy lands on a
    // greater neighbour or the end; hence the equality test.
    return found != pairs.end() && found->original == original ? found->copy : nullptr;
}

template <typename Pair>
void sortByOriginal(std::vector<Pair>& pairs) {
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& a, const Pair& b) { return std::less<>()(a.original, b.original); });
}

}  // namespace

void ObjectRemap::sort() const {
    if (sorted_)
        return;
    sortByOriginal(objects_);
    sortByOriginal(components_);
    sorted_ = true;
}

ObjectRef ObjectRemap::map(const ObjectRef& reference) const {
    // Empty and destroyed references pass through unchanged, because reading them with get() would
    // throw.
    if (!reference.alive())
        return reference;
    sort();
    SceneObject* copy = copyOf(objects_, &reference.get());
    return copy == nullptr ? reference : copy->ref();
}

ComponentRef ObjectRemap::map(const ComponentRef& reference) const {
    if (!reference.alive())
        return reference;
    sort();
    Component* copy = copyOf(components_, &reference.get());
    return copy == nullptr ? reference : copy->ref();
}

}  // namespace engine
