#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Values a game keeps for the whole run of the program: they outlive scene changes, are
/// never saved, and go with the engine, so every engine (every run, every test) starts
/// from fresh ones. One value per type T, made with T's defaults when first asked for.
///
///     struct Lives { int left = 3; };
///     --engine.runState().get<Lives>().left;
class RunState {
  public:
    template <typename T>
    T& get();

  private:
    struct Entry {
        const void* typeKey;          ///< &kRunStateTypeKey<T>
        std::shared_ptr<void> value;  ///< the T, destroyed as a T
    };
    std::vector<Entry> entries_;
};

/// Its address stands for the type T among the run state's values.
template <typename T>
inline constexpr char kRunStateTypeKey = 0;

template <typename T>
T& RunState::get() {
    const void* key = &kRunStateTypeKey<T>;
    for (const Entry& entry : entries_) {
        if (entry.typeKey == key)
            return *static_cast<T*>(entry.value.get());
    }
    auto made = std::make_shared<T>();
    T& value = *made;
    entries_.push_back({key, std::move(made)});
    return value;
}

}  // namespace engine
