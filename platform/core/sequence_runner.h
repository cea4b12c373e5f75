#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/sequence.h"

namespace engine {

class Component;
class Engine;

/// Runs the timed sequences of all components: the first step when started, later steps at
/// step 5 of the frames in which their waits end.
class SequenceRunner {
  public:
    explicit SequenceRunner(Engine& engine) : engine_(engine) {}
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner();

    SequenceId start(Component& owner, Sequence sequence, std::string_view name);
    void stop(SequenceId id);
    void stop(const Component& owner, std::string_view name);
    /// Ends every sequence of `owner` (stopped, or its component destroyed).
    void stopAll(const Component& owner);
    /// Step 5: resumes each sequence whose wait is over, at most once per frame.
    void resumeDue();
    /// Sequences not yet ended.
    std::size_t runningCount() const;

  private:
    struct Entry {
        SequenceId id = 0;
        /// The owner outlives the entry: destroying a component ends its sequences first, and
        /// its memory lasts until the end of the frame.
        Component* owner = nullptr;
        std::string name;
        Sequence::Handle handle;
        double wakeAt = 0.0;                    ///< game clock at which a seconds wait ends
        std::uint64_t resumableAfterFrame = 0;  ///< resumes only in a later frame than this
        bool running = false;                   ///< inside resume: destroy later, not now
        bool ended = false;
    };

    /// Runs the sequence up to its next wait; reports a fault as its component's.
    void advance(Entry& entry);
    void end(Entry& entry);

    Engine& engine_;
    std::vector<std::unique_ptr<Entry>> entries_;
    SequenceId nextId_ = 1;
};

}  // namespace engine
