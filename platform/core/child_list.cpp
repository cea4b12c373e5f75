/*
 * Keeps child pointers in place or in a block, with the size alone telling which union member is
 * in use. The children themselves are never deleted here.
 */
#include "platform/core/child_list.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace engine {

ChildList::~ChildList() {
    if (size_ > 1)
        delete[] many_;
}

std::size_t ChildList::roomFor(std::size_t size) {
    return std::bit_ceil(size);
}

void ChildList::pushBack(SceneObject* child) {
    if (size_ == 0) {
        one_ = child;
    } else if (size_ == 1) {
        auto** block = new SceneObject*[roomFor(2)];
        block[0] = one_;
        many_ = block;
        many_[1] = child;
    } else {
        // Capacity is not stored: a power-of-two size counts as full, so adding a fifth child to
        // four allocates room for eight.
        if (size_ == roomFor(size_)) {
            auto** block = new SceneObject*[roomFor(size_ + std::size_t{1})];
            std::copy(many_, many_ + size_, block);
            delete[] many_;
            many_ = block;
        }
        many_[size_] = child;
    }
    ++size_;
}

void ChildList::remove(const SceneObject* child) {
    assert(std::find(begin(), end(), child) != end() && "removing a child that is not listed");
    if (size_ == 1) {
        one_ = nullptr;
    } else if (size_ == 2) {
        // The survivor is read out before the block is freed, because one_ shares its storage with
        // many_.
        SceneObject* kept = many_[0] == child ? many_[1] : many_[0];
        delete[] many_;
        one_ = kept;
    } else {
        SceneObject** at = std::find(many_, many_ + size_, child);
        std::copy(at + 1, many_ + size_, at);
    }
    --size_;
}

}  // namespace engine
