/*
 * Runs a headless engine frame by frame and checks what a component reads from the input service
 * inside its frame handler. The probe appends one entry per onFrame call, and both tests add it
 * before frame 0, so an entry's index is its frame number. Input comes either from a parsed script
 * or from events queued as a device would send them. The second test also records the queued
 * events, passes the recording through its text form, plays it in a second engine and compares
 * what the two probes saw.
 */
#include "platform/input/input_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/testing/temporary_directory.h"

namespace engine {
namespace {

// What a component saw of the input in its frame handler.
struct Seen {
    bool pressed;
    bool held;
    bool released;
    float vertical;
    // Compares vertical exactly, which works between a live run and its replay because both step
    // through the same frame times; hand-written values need EXPECT_NEAR.
    bool operator==(const Seen&) const = default;
};

class InputProbe : public Component {
  public:
    void onFrame() override {
        const InputState& input = engine().service<InputService>().state();
        seen.push_back({input.wasPressed(Key::E), input.isHeld(Key::E), input.wasReleased(Key::E),
                        input.axis(InputAxis::Vertical)});
    }
    std::vector<Seen> seen;
};

// A headless engine with the input service and one probe, on an empty assets folder.
class InputServiceTest : public ::testing::Test {
  protected:
    InputServiceTest() { engine_ = makeEngine(); }
    ~InputServiceTest() override { engine_.reset(); }

    std::unique_ptr<Engine> makeEngine() {
        EngineConfig config;
        config.assetsDirectory = assets_.path();
        config.seed = 1;
        config.logToTerminal = false;
        auto engine = std::make_unique<Engine>(config);
        // The service is built on the engine's own clock, so the engine has to exist first.
        engine->addService(std::make_unique<InputService>(engine->time()));
        engine->components().add<InputProbe>("InputProbe");
        return engine;
    }
    static Ref<InputProbe> addProbe(Engine& engine) {
        return engine.createObject("Player")->addComponent<InputProbe>();
    }
    static InputService& input(Engine& engine) { return engine.service<InputService>(); }

    // Declared before engine_ and therefore destroyed after it, so the folder outlives the engine
    // that was given its path.
    TemporaryDirectory assets_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(InputServiceTest, ScriptEventsReachComponentsInTheirFrame) {
    Outcome<InputTimeline> script = InputTimeline::parse(
        "0 down W\n"
        "1 down E\n"
        "3 up E\n");
    ASSERT_TRUE(script);
    input(*engine_).playScript(std::move(script).value());
    const Ref<InputProbe> probe = addProbe(*engine_);
    // Runs frames 0 to 4, one past the last event, so that released is also seen to clear again.
    for (int frame = 0; frame < 5; ++frame) {
        engine_->runFrame(0.1f);
    }
    // The probe starts in frame 0 and sees W's first 0.1 s (3 units/s): 0.3, 0.6, ...
    const std::vector<Seen> expected = {{false, false, false, 0.3f},
                                        {true, true, false, 0.6f},
                                        {false, true, false, 0.9f},
                                        {false, false, true, 1.0f},
                                        {false, false, false, 1.0f}};
    // Must stop the test on a mismatch, because the loop below indexes both vectors by the same i.
    ASSERT_EQ(probe->seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(probe->seen[i].pressed, expected[i].pressed) << "frame " << i;
        EXPECT_EQ(probe->seen[i].held, expected[i].held) << "frame " << i;
        EXPECT_EQ(probe->seen[i].released, expected[i].released) << "frame " << i;
        EXPECT_NEAR(probe->seen[i].vertical, expected[i].vertical, 1e-5f) << "frame " << i;
    }
    EXPECT_TRUE(input(*engine_).scriptFinished());
}

TEST_F(InputServiceTest, RecordedDeviceInputReplaysTheSameFrames) {
    InputService& live = input(*engine_);
    // Recording starts before the first frame, so the recorded frame numbers begin at 0 as the
    // replay's do.
    live.startRecording();
    const Ref<InputProbe> liveProbe = addProbe(*engine_);
    const std::vector<std::vector<InputEvent>> deviceFrames = {
        {},
        {KeyDownEvent{Key::E}, KeyDownEvent{Key::W}},
        {KeyUpEvent{Key::E}, KeyDownEvent{Key::E}},  // released and pressed again in one frame
        {MouseMotionEvent{3.0f, -1.5f}},
        {KeyUpEvent{Key::W}},
        {},
    };
    for (const std::vector<InputEvent>& events : deviceFrames) {
        for (const InputEvent& event : events) {
            live.queue(event);
        }
        engine_->runFrame(1.0f / 60.0f);
    }
    const InputTimeline recorded = live.recording();
    // Six frames ran, so the last is 5 although nothing happened in it; the events add up to 2 + 2
    // + 1 + 1 = 6.
    EXPECT_EQ(recorded.endFrame(), 5u);
    EXPECT_EQ(recorded.events().size(), 6u);

    // The recording goes through its text form, as a --record file would.
    Outcome<InputTimeline> reread = InputTimeline::parse(recorded.write());
    ASSERT_TRUE(reread);
    const std::unique_ptr<Engine> replay = makeEngine();
    input(*replay).playScript(std::move(reread).value());
    const Ref<InputProbe> replayProbe = addProbe(*replay);
    // The end frame keeps the replay going through the empty frame 5; stopping at the last event,
    // in frame 4, would leave the probe one entry short.
    while (!input(*replay).scriptFinished()) {
        replay->runFrame(1.0f / 60.0f);
    }
    EXPECT_EQ(replayProbe->seen, liveProbe->seen);
    ASSERT_EQ(liveProbe->seen.size(), 6u);
    EXPECT_TRUE(liveProbe->seen[2].pressed && liveProbe->seen[2].released);
}

}  // namespace
}  // namespace engine
