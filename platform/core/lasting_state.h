#pragma once

#include <memory>
#include <vector>

namespace engine {

/// Values that live as long as their engine, one run of the game, and outlive every scene
/// change: the game's class-wide counters (money, hit points, the looked-at name). Each kind
/// is a struct of its own, found by its type and made with its default constructor on first
/// use, so independent engines (tests running many games in one program) never share one.
///
///     struct ShopMoney { std::int32_t moneyAmount = 0; };
///     engine().lasting<ShopMoney>().moneyAmount -= 15;
class LastingState {
  public:
    /// The value of type T, made with T{} the first time it is asked for.
    template <typename T>
    T& get() {
        const void* key = &kTypeKey<T>;
        for (const Slot& slot : slots_) {
            if (slot.key == key)
                return *static_cast<T*>(slot.value.get());
        }
        auto made = std::make_shared<T>();
        T& value = *made;
        slots_.push_back(Slot{key, std::move(made)});
        return value;
    }

  private:
    /// Its address stands for the type T: unlike a type_info, it compares as one pointer.
    template <typename T>
    static constexpr char kTypeKey = 0;

    struct Slot {
        const void* key;
        std::shared_ptr<void> value;  ///< a T, deleted as one
    };
    std::vector<Slot> slots_;
};

}  // namespace engine
