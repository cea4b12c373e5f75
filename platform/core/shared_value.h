#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace engine {

/// A value that never changes once made, shared by all copies of the handle: one allocation
/// holds the value and the count of handles, so that a handle is one pointer wide and copying
/// it copies nothing else. Scene objects copied from a template share their names this way,
/// and asset references their asset and its path. Empty until given a value.
template <typename T>
class SharedValue {
  public:
    SharedValue() = default;
    template <typename... Arguments>
    static SharedValue make(Arguments&&... arguments) {
        return SharedValue(new Record{T(std::forward<Arguments>(arguments)...), {1}});
    }

    SharedValue(const SharedValue& other) : record_(other.record_) {
        if (record_ != nullptr)
            record_->handles.fetch_add(1, std::memory_order_relaxed);
    }
    SharedValue(SharedValue&& other) noexcept : record_(std::exchange(other.record_, nullptr)) {}
    SharedValue& operator=(SharedValue other) noexcept {
        std::swap(record_, other.record_);
        return *this;
    }
    ~SharedValue() {
        if (record_ != nullptr && record_->handles.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete record_;
    }

    /// The value of a handle that is not empty.
    const T& operator*() const { return record_->value; }
    const T* operator->() const { return &record_->value; }
    explicit operator bool() const { return record_ != nullptr; }

  private:
    struct Record {
        T value;
        std::atomic<std::uint32_t> handles;
    };

    explicit SharedValue(Record* record) : record_(record) {}

    Record* record_ = nullptr;
};

}  // namespace engine
