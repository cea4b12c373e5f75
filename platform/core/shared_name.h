#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

/// The name of a scene object, one text shared by the copies of an original: a level's
/// hundreds of thousands of wall pieces carry the few names of their template's objects, at
/// one pointer each. The text never changes; renaming gives the object a name of its own.
/// Counts are plain: objects live on the engine's one thread.
class SharedName {
  public:
    SharedName() = default;
    explicit SharedName(std::string text)
        : record_(text.empty() ? nullptr : new Record{1, std::move(text)}) {}
    SharedName(const SharedName& other) : record_(other.record_) {
        if (record_ != nullptr)
            ++record_->uses;
    }
    SharedName(SharedName&& other) noexcept : record_(std::exchange(other.record_, nullptr)) {}
    SharedName& operator=(SharedName other) noexcept {
        std::swap(record_, other.record_);
        return *this;
    }
    ~SharedName() {
        if (record_ != nullptr && --record_->uses == 0)
            delete record_;
    }

    const std::string& text() const { return record_ != nullptr ? record_->text : kEmpty; }

  private:
    struct Record {
        std::uint32_t uses;
        std::string text;
    };

    static inline const std::string kEmpty;

    Record* record_ = nullptr;
};

}  // namespace engine
