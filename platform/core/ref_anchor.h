#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace engine {

/// The head of the one allocation that holds a scene object or a component, just in front of
/// it. The scene owns the object; checked references only count themselves here, so that the
/// head (and with it the answer "this one is gone") outlives the object for as long as any
/// reference to it remains, while the object itself goes when its scene lets go of it.
///
/// Eight bytes where a shared owner would add a control block and a weak self pointer to each
/// of the hundreds of thousands of objects and components of a level. Counts are plain: scene
/// objects, components and their references live on the engine's one thread.
class alignas(8) RefAnchor {
  public:
    /// Lets go of an object made by make(), through the scene that owns it.
    struct Release {
        template <typename T>
        void operator()(T* object) const {
            RefAnchor::release(object);
        }
    };
    /// Sole ownership of an object made by make() that no scene holds yet.
    template <typename T>
    using Owned = std::unique_ptr<T, Release>;

    /// A T right behind a new head. The object must be addressed as a T (or as a base that
    /// starts where T starts) wherever of() and release() meet it.
    template <typename T, typename... Arguments>
    static Owned<T> make(Arguments&&... arguments);
    /// Destroys the object (a virtual destructor reaches the whole of it); the head goes too
    /// unless references to it remain, else with the last of them.
    template <typename T>
    static void release(T* object);

    /// The head of an object made by make(); usable after the object has gone.
    static RefAnchor& of(const void* object) {
        return *reinterpret_cast<RefAnchor*>(const_cast<char*>(static_cast<const char*>(object)) -
                                             sizeof(RefAnchor));
    }

    /// Whether the object has gone (its destructor ran); only this head is left.
    bool released() const { return released_; }
    void addReference() { ++references_; }
    void dropReference() {
        if (--references_ == 0 && released_)
            ::operator delete(this);
    }

  private:
    RefAnchor() = default;

    std::uint32_t references_ = 0;
    bool released_ = false;
};

static_assert(sizeof(RefAnchor) == 8, "the head sits in front of 8-byte aligned objects");

/// A pointer to an object made by RefAnchor::make that counts itself in the object's head: the
/// address stays comparable and the head readable after the object has gone.
template <typename T>
class AnchoredPointer {
  public:
    AnchoredPointer() = default;
    explicit AnchoredPointer(T* target) : target_(target) { hold(); }
    AnchoredPointer(const AnchoredPointer& other) : target_(other.target_) { hold(); }
    AnchoredPointer(AnchoredPointer&& other) noexcept
        : target_(std::exchange(other.target_, nullptr)) {}
    AnchoredPointer& operator=(const AnchoredPointer& other) {
        AnchoredPointer(other).swap(*this);
        return *this;
    }
    AnchoredPointer& operator=(AnchoredPointer&& other) noexcept {
        AnchoredPointer(std::move(other)).swap(*this);
        return *this;
    }
    ~AnchoredPointer() {
        if (target_ != nullptr)
            RefAnchor::of(target_).dropReference();
    }

    /// The address; the object lives there while it is not released().
    T* get() const { return target_; }
    bool null() const { return target_ == nullptr; }
    /// Not null, and the object has gone.
    bool released() const { return target_ != nullptr && RefAnchor::of(target_).released(); }
    /// Not null and the object still there.
    bool present() const { return target_ != nullptr && !RefAnchor::of(target_).released(); }

    friend bool operator==(const AnchoredPointer& a, const AnchoredPointer& b) {
        return a.target_ == b.target_;
    }

  private:
    void hold() const {
        if (target_ != nullptr)
            RefAnchor::of(target_).addReference();
    }
    void swap(AnchoredPointer& other) noexcept { std::swap(target_, other.target_); }

    T* target_ = nullptr;
};

// ---- Template definitions ----------------------------------------------------------------------

template <typename T, typename... Arguments>
RefAnchor::Owned<T> RefAnchor::make(Arguments&&... arguments) {
    static_assert(alignof(T) <= sizeof(RefAnchor), "the object starts 8 bytes into its block");
    void* block = ::operator new(sizeof(RefAnchor) + sizeof(T));
    ::new (block) RefAnchor();
    try {
        return Owned<T>(::new (static_cast<char*>(block) + sizeof(RefAnchor))
                            T(std::forward<Arguments>(arguments)...));
    } catch (...) {
        ::operator delete(block);
        throw;
    }
}

template <typename T>
void RefAnchor::release(T* object) {
    RefAnchor& anchor = of(object);
    // Released only once the destructor is through: references the object itself holds to
    // itself drop out of the count meanwhile without freeing the block under it.
    object->~T();
    anchor.released_ = true;
    if (anchor.references_ == 0)
        ::operator delete(&anchor);
}

}  // namespace engine
