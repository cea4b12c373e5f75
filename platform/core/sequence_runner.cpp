/*
 * Owns the coroutines of started sequences and drives each from one wait to the next. Both start
 * and resumeDue go through advance, which resumes the coroutine, then reads from its promise the
 * wait it stopped at and records when it may go on. Ending marks an entry and frees its coroutine,
 * but the entry itself stays in entries_ until the sweep at the end of resumeDue, so a sequence
 * can stop itself or others while the list is being walked.
 */
#include "platform/core/sequence_runner.h"

#include <cmath>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace engine {
namespace {

/// Sums of frame times drift by rounding; a wait counts as over this close to its end.
constexpr double kWakeTolerance = 1e-7;

}  // namespace

SequenceRunner::~SequenceRunner() {
    for (auto& entry : entries_) {
        if (entry->handle)
            entry->handle.destroy();
    }
}

SequenceId SequenceRunner::start(Component& owner, Sequence sequence, std::string_view name) {
    // The coroutine, not yet begun, is destroyed along with the `sequence` parameter.
    if (owner.destroyed())
        return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->name = std::string(name);
    entry->handle = sequence.release();
    // The first step may start further sequences and so grow entries_; the entry itself is on the
    // heap, so this reference stays good.
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    advance(started);
    return started.id;
}

void SequenceRunner::advance(Entry& entry) {
    entry.running = true;
    engine_.runGuarded(*entry.owner, "sequence \"" + entry.name + "\"", [&] {
        entry.handle.resume();
        // The promise caught the exception inside the coroutine, so it is thrown again here for
        // runGuarded to report against the owner.
        if (auto failure = std::exchange(entry.handle.promise().failure, nullptr)) {
            std::rethrow_exception(failure);
        }
    });
    entry.running = false;
    if (entry.ended || entry.handle.done()) {
        end(entry);
        return;
    }
    const auto& promise = entry.handle.promise();
    const double wait = promise.waitKind == Sequence::WaitKind::seconds
                            ? FrameClock::delayOf(promise.waitSeconds)
                            : 0.0;
    // 0 means that there is no clock time to reach: only the frame check in resumeDue holds the
    // sequence back.
    entry.wakeAt = wait > 0.0 ? engine_.time().preciseClock() + wait : 0.0;
    entry.resumableAfterFrame = engine_.time().frameIndex();
}

void SequenceRunner::end(Entry& entry) {
    entry.ended = true;
    // A sequence that stops itself (or destroys its own object) is destroyed once it suspends.
    if (!entry.running && entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void SequenceRunner::stop(SequenceId id) {
    for (auto& entry : entries_) {
        if (entry->id == id && !entry->ended)
            end(*entry);
    }
}

void SequenceRunner::stop(const Component& owner, std::string_view name) {
    for (auto& entry : entries_) {
        if (entry->owner == &owner && entry->name == name && !entry->ended)
            end(*entry);
    }
}

void SequenceRunner::stopAll(const Component& owner) {
    for (auto& entry : entries_) {
        if (entry->owner == &owner && !entry->ended)
            end(*entry);
    }
}

void SequenceRunner::resumeDue() {
    const double now = engine_.time().preciseClock() + kWakeTolerance;
    const std::uint64_t frame = engine_.time().frameIndex();
    // Sequences started from here on wait for the next frame.
    const std::size_t count = entries_.size();
    // Goes by index because a resumed sequence may append to entries_, which would invalidate
    // iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.ended || frame <= entry.resumableAfterFrame)
            continue;
        if (entry.wakeAt > 0.0 && now < entry.wakeAt)
            continue;
        advance(entry);
    }
    std::erase_if(entries_, [](const auto& entry) { return entry->ended && !entry->handle; });
}

std::size_t SequenceRunner::runningCount() const {
    std::size_t count = 0;
    for (const auto& entry : entries_) {
        if (!entry->ended)
            ++count;
    }
    return count;
}

}  // namespace engine
