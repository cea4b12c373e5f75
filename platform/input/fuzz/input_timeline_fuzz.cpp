// Fuzz target: any text read as an input file is a timeline or a refusal, and a timeline
// read back from its own text form is the same timeline.
#include <cstdlib>
#include <string_view>

#include "platform/input/input_timeline.h"
#include "platform/testing/fuzz_target.h"

GLOOM_FUZZ_TARGET(InputTimeline) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto timeline = engine::InputTimeline::parse(text, "fuzz.txt");
    if (!timeline)
        return 0;
    const auto again = engine::InputTimeline::parse(timeline.value().write(), "again.txt");
    if (!again || !(again.value() == timeline.value()))
        std::abort();
    return 0;
}
