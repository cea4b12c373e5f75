// The paused game clock: a pause holds every kind of game time, and going on continues as if
// the pause had not been.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/testing/test_engine.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// Keeps a trace of everything that moves with game time: frame times summed, fixed steps,
/// a sequence's steps, delayed calls, a delayed destruction.
struct Clockwork : Component {
    std::vector<std::string> trace;
    double frameSeconds = 0.0;
    int fixedSteps = 0;
    void onStart() override {
        startSequence("Ticks");
        callAfter("Ring", 0.5f);
        engine().destroy(engine().createObject("Doomed"), 0.75f);
    }
    void onFrame() override { frameSeconds += static_cast<double>(frameTime()); }
    void onFixedStep() override { ++fixedSteps; }
    void Ring() { trace.push_back("ring at " + std::to_string(engine().time().clock())); }
    Sequence Ticks() {
        for (int i = 0; i < 4; ++i) {
            co_await waitSeconds(0.2f);
            trace.push_back("tick at " + std::to_string(engine().time().clock()));
        }
    }
    static void describe(TypeBuilder<Clockwork>& type) {
        type.operation("Ring", &Clockwork::Ring).sequence("Ticks", &Clockwork::Ticks);
    }
};

/// A pause screen: its frame handler runs while paused.
struct PauseScreen : Component {
    int frames = 0;
    void onFrame() override { ++frames; }
    static void describe(TypeBuilder<PauseScreen>& type) { type.runsWhilePaused(); }
};

struct PauseService : Service {
    std::vector<std::string> heard;
    std::string_view name() const override { return "pause probe"; }
    void onLateFrame(float) override { heard.push_back("late"); }
    void onPauseChanged(bool paused) override { heard.push_back(paused ? "paused" : "on"); }
};

/// Runs `frames` frames, pausing for `pausedFrames` frames after `pauseAfter` of them.
struct PlayedRun {
    TestEngine test;
    Ref<Clockwork> clockwork;
    Ref<PauseScreen> screen;
    PauseService* service = nullptr;

    PlayedRun() {
        test.registerType<Clockwork>("Clockwork").registerType<PauseScreen>("PauseScreen");
        service = &test->addService(std::make_unique<PauseService>());
        clockwork = test.add<Clockwork>(test.createObject("Clock"));
        screen = test.add<PauseScreen>(test.createObject("Screen"));
    }
    void play(int frames, int pauseAfter = -1, int pausedFrames = 0) {
        for (int frame = 0; frame < frames; ++frame) {
            if (frame == pauseAfter) {
                test->setPaused(true);
                test.runFrames(pausedFrames);
                test->setPaused(false);
            }
            test.runFrames(1);
        }
    }
};

TEST(Pause, HoldsGameTimeAndGoesOnAsIfNoPauseHadBeen) {
    PlayedRun straight;
    straight.play(60);
    PlayedRun paused;
    paused.play(60, 20, 90);

    EXPECT_EQ(paused.clockwork->trace, straight.clockwork->trace);
    // Waits end in the first frame at or after their time (frames of 1/60 s, clock at the end
    // of each frame's time).
    EXPECT_THAT(straight.clockwork->trace,
                ElementsAre("tick at 0.216667", "tick at 0.416667", "ring at 0.516667",
                            "tick at 0.616667", "tick at 0.816667"));
    EXPECT_EQ(paused.clockwork->fixedSteps, straight.clockwork->fixedSteps);
    EXPECT_EQ(paused.clockwork->frameSeconds, straight.clockwork->frameSeconds);
    EXPECT_EQ(paused.test->time().preciseClock(), straight.test->time().preciseClock());
    EXPECT_TRUE(paused.test->findObject("Doomed").empty());
    // The pause screen ran in every frame, paused or not; the game's frames were counted too.
    EXPECT_EQ(paused.screen->frames, 150);
    EXPECT_EQ(paused.test->time().frameIndex(), 150u);
}

TEST(Pause, TakesEffectAtTheNextFrameAndTellsTheServices) {
    PlayedRun run;
    run.play(2);
    run.test->setPaused(true);
    EXPECT_FALSE(run.test->paused());
    EXPECT_TRUE(run.test->pauseRequested());
    run.service->heard.clear();
    run.test.runFrames(3);
    EXPECT_TRUE(run.test->paused());
    EXPECT_EQ(run.test->time().frameTime(), 0.0f);
    run.test->setPaused(false);
    run.test.runFrames(1);
    EXPECT_THAT(run.service->heard, ElementsAre("paused", "on", "late"));
}

TEST(Pause, ASceneChangeEndsIt) {
    TestEngine test;
    ASSERT_TRUE(test.loadSceneText(R"({"objects": []})"));
    test->setPaused(true);
    test.runFrames(1);
    ASSERT_TRUE(test->paused());
    ASSERT_TRUE(test.loadSceneText(R"({"objects": [{"name": "Other"}]})"));
    test.runFrames(1);
    EXPECT_FALSE(test->paused());
}

}  // namespace
}  // namespace engine
