// Fault isolation, calls by name, named messages and timed sequences.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_engine.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A component with the kinds of things game components do, each observable.
struct Agent : Component {
    ObjectRef target;  // left empty in tests that need a fault
    std::vector<std::string> journal;
    float health = 100.0f;
    std::int32_t lastInt = 0;
    float lastFloat = 0.0f;

    void onFrame() override {
        journal.push_back("before");
        (void)target->position();  // throws when target is empty
        journal.push_back("after");
    }
    void DamnYu() { log().info("DamnYOOUU"); }
    void Jump(std::int32_t index) { lastInt = index; }
    void Scale(float value) { lastFloat = value; }
    void TakeDamage(float damage) { health -= damage; }
    void Broken(float) { throw std::runtime_error("receiver broke"); }
    Sequence Climb() {
        journal.push_back("climb begins");
        co_await waitSeconds(0.2f);
        journal.push_back("climb ends");
    }
    // Climb is registered as "HitTopOfLadder", so a start by name must use that text and not the
    // method's. Jump takes an int32 and Scale a float, to tell a refused argument from a converted
    // one.
    static void describe(TypeBuilder<Agent>& type) {
        type.field("target", &Agent::target)
            .operation("DamnYu", &Agent::DamnYu)
            .operation("Jump", &Agent::Jump)
            .operation("Scale", &Agent::Scale)
            .message("TakeDamage", &Agent::TakeDamage)
            .message("Broken", &Agent::Broken)
            .sequence("HitTopOfLadder", &Agent::Climb);
    }
};

// Has nothing that throws, so its frame count shows whether frames went on past a fault elsewhere.
// healed starts at 0 and goes down by the damage: 12.5 gives -12.5.
struct Calm : Component {
    int frames = 0;
    void onFrame() override { ++frames; }
    float healed = 0.0f;
    void TakeDamage(float damage) { healed -= damage; }
    static void describe(TypeBuilder<Calm>& type) { type.message("TakeDamage", &Calm::TakeDamage); }
};

// Members are initialized in the order they are declared, so the engine must come first and zombie
// before agent. The agent's target stays empty here: a test that wants no fault in each frame sets
// it before its first runFrames.
struct Faults : testing::Test {
    TestEngine test;
    ObjectRef zombie = test.createObject("Zombie", {}, test.createObject("Enemies"));
    Ref<Agent> agent = test.add<Agent>(zombie);
    Ref<Calm> calm = test.add<Calm>(test.createObject("Bystander"));
};

TEST_F(Faults, AMissingReferenceStopsOnlyItsHandlerWithOneLineNamingWhere) {
    test.runFrames(1);
    EXPECT_THAT(agent->journal, ElementsAre("before"));
    EXPECT_EQ(calm->frames, 1);  // the next handler ran
    ASSERT_EQ(test.errorCount(), 1u) << test.logText();
    EXPECT_EQ(test.logLines().back().text,
              "\"Enemies/Zombie\" Agent frame handler: empty reference to an object");
}

TEST_F(Faults, AFaultEveryFrameIsFoldedIntoAFewLinesWithACount) {
    test.runFrames(10'000);
    EXPECT_EQ(calm->frames, 10'000);
    EXPECT_EQ(test.errorCount(), 10'000u);  // every line is still there for who wants it
    test->log().flush();                    // as the end of a run does
    // The first showing, one line at 100, 1000 and 10000 showings, and the total at the end.
    std::vector<std::string> folded;
    for (const LogLine& line : test.foldedLogLines())
        folded.push_back(line.text);
    const std::string line = "\"Enemies/Zombie\" Agent frame handler: empty reference to an object";
    EXPECT_THAT(folded, ElementsAre(line, line + " (repeated 100 times so far)",
                                    line + " (repeated 1000 times so far)",
                                    line + " (repeated 10000 times so far)",
                                    line + " (10000 times in all)"));
}

TEST_F(Faults, DelayedCallsRunByNameWhenTheirTimeComes) {
    agent->target = test.createObject("Player");
    test.runFrames(1);
    // Due 60 frames on: after 59 frames only 0.983 s have passed, so the call must not have run
    // yet.
    agent->callAfter("DamnYu", 1.0f);
    test.runFrames(59);
    EXPECT_EQ(test.logCount("DamnYOOUU"), 0u);
    test.runFrames(1);  // one second of 60 frames later
    EXPECT_EQ(test.logCount("DamnYOOUU"), 1u);
    // Would be due after 30 frames; the 60 run below leave it time to show up if destruction had
    // not dropped it.
    agent->callAfter("DamnYu", 0.5f);
    test->destroyNow(zombie);  // a destroyed component's calls never come
    test.runFrames(60);
    EXPECT_EQ(test.logCount("DamnYOOUU"), 1u);
}

// Counted in frames of 1/60 s from the first call, the calls are due at 120 and at 30 + 15 = 45.
// The checks fall at frame 44 (none has run), 45 (the later call) and 120 (both).
TEST_F(Faults, AShorterDelayMadeLaterIsNotHeldUpByALongerOne) {
    agent->target = test.createObject("Player");
    test.runFrames(1);
    agent->callAfter("DamnYu", 2.0f);
    test.runFrames(30);
    agent->callAfter("DamnYu", 0.25f);
    test.runFrames(14);
    EXPECT_EQ(test.logCount("DamnYOOUU"), 0u);
    test.runFrames(1);  // a quarter second after the second call was made
    EXPECT_EQ(test.logCount("DamnYOOUU"), 1u);
    test.runFrames(75);  // two seconds after the first
    EXPECT_EQ(test.logCount("DamnYOOUU"), 2u);
}

TEST_F(Faults, UnknownNamesLogAClearErrorAndDoNothingElse) {
    // An empty target would log an error in every frame and spoil the exact error counts below.
    agent->target = test.createObject("Player");
    struct Case {
        std::function<void()> call;
        const char* error;
    };
    const std::vector<Case> cases = {
        {[&] { agent->callAfter("Nope", 1.0f); },
         "Agent on \"Enemies/Zombie\" has no operation \"Nope\""},
        {[&] { agent->callAfter("Jump", 1.0f); }, "has no operation \"Jump\" without arguments"},
        {[&] { agent->startSequence("Nope"); }, "has no sequence \"Nope\""},
        {[&] { test->callOperation(agent.get(), "Nope"); }, "has no operation \"Nope\""},
        {[&] { test->callOperation(agent.get(), "Jump", std::string("x")); },
         "\"Jump\" of Agent on \"Enemies/Zombie\" takes an int32, not a string"},
        {[&] { zombie->deliverMessage("HealDamage", 5.0f); },
         "no component of \"Enemies/Zombie\" receives the message \"HealDamage\""},
    };
    for (const Case& c : cases) {
        test.clearLog();
        c.call();
        // 70 frames outlast the 1 s delay of the callAfter cases, so a bad call that was queued
        // anyway would have time to show.
        test.runFrames(70);
        EXPECT_EQ(test.errorCount(), 1u) << test.logText();
        EXPECT_EQ(test.errorCount(c.error), 1u) << test.logText();
    }
    // Jump was named twice, once without an argument and once with a string; neither attempt may
    // have run it.
    EXPECT_EQ(agent->lastInt, 0);
}

TEST_F(Faults, OperationsByNameTakeTheirArgumentAndIntsServeAsFloats) {
    EXPECT_TRUE(test->callOperation(agent.get(), "Jump", 14));
    EXPECT_TRUE(test->callOperation(agent.get(), "Scale", 3));
    EXPECT_EQ(agent->lastInt, 14);
    EXPECT_FLOAT_EQ(agent->lastFloat, 3.0f);
}

TEST_F(Faults, MessagesReachEveryComponentOfTheObjectAndAFaultStaysWithItsReceiver) {
    // Shares the zombie with agent, so one message must reach both: the agent's health goes from
    // 100 to 100 - 12.5 = 87.5.
    Ref<Calm> second = test.add<Calm>(zombie);
    zombie->deliverMessage("TakeDamage", 12.5f);
    EXPECT_FLOAT_EQ(agent->health, 87.5f);
    EXPECT_FLOAT_EQ(second->healed, -12.5f);
    EXPECT_FLOAT_EQ(calm->healed, 0.0f);  // another object

    zombie->deliverMessage("Broken", 1.0f);
    EXPECT_EQ(test.errorCount("\"Enemies/Zombie\" Agent message \"Broken\": receiver broke"), 1u)
        << test.logText();
}

TEST_F(Faults, SequencesRunTheirFirstStepAtOnceAndTheRestWhenTheWaitEnds) {
    agent->target = test.createObject("Player");
    test.runFrames(1);
    agent->journal.clear();
    agent->startSequence("HitTopOfLadder");
    EXPECT_THAT(agent->journal, ElementsAre("climb begins"));
    // Frame handlers run before sequences within a frame, so the last entry is the handler's
    // "after" until the frame in which the climb resumes, where "climb ends" follows it.
    test.runFrames(11);  // 0.183 s
    EXPECT_EQ(agent->journal.back(), "after");
    test.runFrames(1);  // 0.2 s
    EXPECT_EQ(agent->journal.back(), "climb ends");
}

/// Sequences with waits of each kind, stops, and faults.
struct Sequencer : Component {
    std::vector<std::string> steps;
    // name is taken by value because the coroutine outlives the call: a reference to the caller's
    // temporary string would dangle once the starting statement is over.
    Sequence counter(std::string name, int frames) {
        for (int i = 0; i < frames; ++i) {
            steps.push_back(name + std::to_string(i));
            co_await nextFrame();
        }
    }
    // Throws in its second step, so the fault arises while the runner resumes due sequences and
    // not inside startSequence.
    Sequence failing() {
        steps.push_back("fail 0");
        co_await nextFrame();
        throw MissingReferenceError("empty reference to a LineRenderer");
    }
    Sequence stopsItself() {
        steps.push_back("self 0");
        co_await nextFrame();
        // Destroying the owner ends this sequence in the middle of a step, so its coroutine must
        // not be freed yet.
        engine().destroyNow(objectRef());
        steps.push_back("self 1");  // still runs: the component's memory lasts the frame
        // Suspending hands control back to the runner, which finds the sequence ended and destroys
        // it, so the last step is not reached.
        co_await nextFrame();
        steps.push_back("never");
    }
};

TEST(Sequences, StopByIdByNameOrAllAndTheyEndWithTheirComponent) {
    TestEngine test;
    Ref<Sequencer> s = test.add<Sequencer>(test.createObject("S"));
    const SequenceId a = s->startSequence(s->counter("a", 10), "a");
    s->startSequence(s->counter("b", 10), "b");
    s->startSequence(s->counter("c", 10), "c");
    test.runFrames(1);
    s->stopSequence(a);
    s->stopSequence("b");
    test.runFrames(1);
    // The first three steps ran inside startSequence and the next three in the first frame; with a
    // and b stopped, the second frame adds only c2.
    EXPECT_THAT(s->steps, ElementsAre("a0", "b0", "c0", "a1", "b1", "c1", "c2"));
    s->stopAllSequences();
    test.runFrames(3);
    // c had seven counts left (3 to 9), so an unchanged size after three more frames shows that it
    // was stopped and had not run out.
    EXPECT_EQ(s->steps.size(), 7u);
}

TEST(Sequences, AFaultEndsTheSequenceWithOneLineAndSelfDestructionIsSafe) {
    TestEngine test;
    Ref<Sequencer> s = test.add<Sequencer>(test.createObject("S"));
    s->startSequence(s->failing(), "FlashObject");
    Ref<Sequencer> other = test.add<Sequencer>(test.createObject("T"));
    other->startSequence(other->stopsItself(), "self");
    test.runFrames(5);
    EXPECT_EQ(test.errorCount(), 1u) << test.logText();
    EXPECT_EQ(test.errorCount(
                  "\"S\" Sequencer sequence \"FlashObject\": empty reference to a LineRenderer"),
              1u);
    EXPECT_FALSE(other.alive());
    EXPECT_THAT(s->steps, ElementsAre("fail 0"));
}

TEST(Sequences, ZeroAndNegativeWaitsLastOneFrame) {
    struct Waiter : Component {
        std::vector<std::uint64_t> frames;
        Sequence run(float wait) {
            for (int i = 0; i < 3; ++i) {
                frames.push_back(engine().time().frameIndex());
                co_await waitSeconds(wait);
            }
        }
    };
    for (float wait : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        TestEngine test;
        Ref<Waiter> w = test.add<Waiter>(test.createObject("W"));
        // One frame first, so that the sequence starts at frame index 1 and waits of one frame
        // give 1, 2, 3. The last of the three frames below only lets the loop run out.
        test.runFrames(1);
        w->startSequence(w->run(wait));
        test.runFrames(3);
        EXPECT_THAT(w->frames, ElementsAre(1u, 2u, 3u)) << wait;
    }
}

TEST(ServiceFaults, AFailingServiceHookIsLoggedAndTheFrameGoesOn) {
    // The throw comes from a hook and not from a component, so the error line must name the
    // service, by its name(), and the hook that failed.
    struct Broken : Service {
        std::string_view name() const override { return "physics"; }
        void onAfterFixedStep(float) override { throw std::runtime_error("solver exploded"); }
    };
    TestEngine test;
    Ref<Calm> calm = test.add<Calm>(test.createObject("C"));
    test->addService(std::make_unique<Broken>());
    test.runFrames(3);
    EXPECT_EQ(calm->frames, 3);
    // Three frames of 1/60 s hold two fixed steps (at 0.033 s and 0.05 s): both fail, each
    // logged, and neither stops the frames.
    EXPECT_EQ(test.errorCount("the physics service failed in after fixed step: solver exploded"),
              2u);
    struct Absent : Service {
        std::string_view name() const override { return "absent"; }
    };
    // Absent is declared but not added to this engine, so the lookup has nothing to return and
    // must throw.
    EXPECT_THROW(test->service<Absent>(), MissingReferenceError);
}

}  // namespace
}  // namespace engine
