#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace engine {

class SceneObject;

/// The ordered children of a scene object. Most objects of a level have no child or one (a
/// wall piece's root has its panel): one child is held in place, more in a block of their own,
/// so that a list costs no allocation until it has two.
///
/// Twelve bytes of data: the object that holds it as [[no_unique_address]] puts its next member
/// into the rest.
class ChildList {
  public:
    using Iterator = SceneObject* const*;

    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    ~ChildList();

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Iterator begin() const { return size_ > 1 ? many_ : &one_; }
    Iterator end() const { return begin() + size_; }
    std::reverse_iterator<Iterator> rbegin() const { return std::reverse_iterator(end()); }
    std::reverse_iterator<Iterator> rend() const { return std::reverse_iterator(begin()); }
    SceneObject* operator[](std::size_t index) const { return begin()[index]; }

    void pushBack(SceneObject* child);
    /// Takes `child` out, keeping the order of the others; it must be in the list.
    void remove(const SceneObject* child);

  private:
    /// Room in the block for `size` children: sizes grow by doubling from 2, so the block of a
    /// list is at least this large.
    static std::size_t roomFor(std::size_t size);

    union {
        SceneObject* one_ = nullptr;  ///< while size_ <= 1
        SceneObject** many_;          ///< while size_ > 1
    };
    std::uint32_t size_ = 0;
};

}  // namespace engine
