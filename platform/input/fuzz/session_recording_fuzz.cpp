// Fuzz target: any text read as a recording is a recording or a refusal, and a recording
// read back from its own text form is the same recording.
#include <cstdlib>
#include <string_view>

#include "platform/input/session_recording.h"
#include "platform/testing/fuzz_target.h"

GLOOM_FUZZ_TARGET(SessionRecording) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto recording = engine::SessionRecording::parse(text, "fuzz.txt");
    if (!recording)
        return 0;
    const auto again = engine::SessionRecording::parse(recording.value().write(), "again.txt");
    if (!again || !(again.value() == recording.value()))
        std::abort();
    return 0;
}
