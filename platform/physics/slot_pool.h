#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/memory_prefetch.h"

namespace engine::physics_detail {

/// Storage of records reached through generation-checked handles. Freed slots are reused
/// last-freed first with a new generation, so the order of slots is reproducible.
template <typename Record, typename Handle>
class SlotPool {
  public:
    Handle add(Record record) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(entries_.size());
            entries_.emplace_back();
        }
        Entry& entry = entries_[index];
        entry.alive = true;
        entry.record = std::move(record);
        return {index, entry.generation};
    }

    /// The record `handle` names, or nullptr for a null or stale handle.
    Record* find(Handle handle) {
        if (handle.generation == 0 || handle.index >= entries_.size())
            return nullptr;
        Entry& entry = entries_[handle.index];
        return entry.alive && entry.generation == handle.generation ? &entry.record : nullptr;
    }
    const Record* find(Handle handle) const { return const_cast<SlotPool*>(this)->find(handle); }

    /// The record in live slot `index` (an index taken from a handle that was checked).
    Record& at(std::uint32_t index) { return entries_[index].record; }
    const Record& at(std::uint32_t index) const { return entries_[index].record; }
    bool isAlive(std::uint32_t index) const {
        return index < entries_.size() && entries_[index].alive;
    }
    Handle handleOf(std::uint32_t index) const { return {index, entries_[index].generation}; }
    /// Asks memory for slot `index` (below slotCount()): the head find() reads and the first
    /// `bytes` of its record, to be written soon.
    void prefetch(std::uint32_t index, std::size_t bytes) const {
        const Entry& entry = entries_[index];
        const auto* head = reinterpret_cast<const char*>(&entry);
        const auto* record = reinterpret_cast<const char*>(&entry.record);
        engine::prefetchBytes(head, static_cast<std::size_t>(record - head) + bytes);
    }

    /// Frees the slot: its handles go stale and the record is destroyed.
    void remove(std::uint32_t index) {
        Entry& entry = entries_[index];
        entry.alive = false;
        entry.record = Record{};
        entry.generation = entry.generation == UINT32_MAX ? 1 : entry.generation + 1;
        free_.push_back(index);
    }

    std::uint32_t slotCount() const { return static_cast<std::uint32_t>(entries_.size()); }

    /// Calls `visit(index, record)` for every live record in slot order.
    template <typename Visit>
    void forEach(Visit&& visit) {
        for (std::uint32_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].alive)
                visit(i, entries_[i].record);
        }
    }

  private:
    struct Entry {
        std::uint32_t generation = 1;
        bool alive = false;
        Record record{};
    };
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
};

}  // namespace engine::physics_detail
