#pragma once

#include <memory>

namespace engine {

/// Whether two weak references share one control block: they refer to the same object even
/// after it has gone, where comparing the expired pointers would call every pair equal.
template <typename T>
bool sameOwner(const std::weak_ptr<T>& a, const std::weak_ptr<T>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace engine
