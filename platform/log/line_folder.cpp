/*
 * Holds back repeated log lines, keyed by level and text together. Taking a line either emits it
 * at once or raises its count; ending a frame reports and forgets the lines that did not come in
 * it, and finishing does so for all that remain.
 */
#include "platform/log/line_folder.h"

#include <string>

namespace engine {
namespace {

bool isPowerOfTenFrom100(std::uint64_t n) {
    if (n < 100)
        return false;
    // Strips trailing zeros: 1000 ends at 1 and passes, 250 ends at 25 and does not.
    while (n % 10 == 0)
        n /= 10;
    return n == 1;
}

}  // namespace

void LineFolder::take(const LogLine& line, const Emit& emit) {
    auto key = std::make_pair(line.level, line.text);
    auto found = repeats_.find(key);
    if (found == repeats_.end()) {
        repeats_.emplace(std::move(key), Repeat{frame_, 1});
        emit(line);
        return;
    }
    Repeat& repeat = found->second;
    repeat.lastFrame = frame_;
    ++repeat.showings;
    if (isPowerOfTenFrom100(repeat.showings))
        report(line, repeat, true, emit);
}

void LineFolder::endFrame(const Emit& emit) {
    for (auto it = repeats_.begin(); it != repeats_.end();) {
        // A line last seen in frame 4 survives the end of frame 4 and is closed at the end of
        // frame 5.
        if (it->second.lastFrame < frame_) {
            report(LogLine{it->first.first, it->first.second}, it->second, false, emit);
            it = repeats_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

void LineFolder::finish(const Emit& emit) {
    for (const auto& [key, repeat] : repeats_) {
        report(LogLine{key.first, key.second}, repeat, false, emit);
    }
    repeats_.clear();
}

void LineFolder::report(const LogLine& line, const Repeat& repeat, bool stillGoing,
                        const Emit& emit) {
    // A single showing was already emitted in full by take, so there is no count to add.
    if (repeat.showings <= 1)
        return;
    const std::string count = std::to_string(repeat.showings);
    emit(LogLine{line.level, line.text + (stillGoing ? " (repeated " + count + " times so far)"
                                                     : " (" + count + " times in all)")});
}

}  // namespace engine
