/*
 * Checks what one engine frame does and in which order: components and services write their hooks
 * as text lines into one shared journal, and the tests compare that list with the expected one.
 * Objects are built through TestEngine, time is stepped by hand with runFrames(count, seconds),
 * and then the journal, the clock or the error log is read. Lines from warm-up frames are cleared
 * first where a test is about what follows. The second half delivers trigger and pointer events to
 * components, and reopens an engine on a data folder it cannot write to.
 */
#include "platform/core/engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/temporary_directory.h"
#include "platform/testing/test_engine.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// Writes what the engine calls into a shared journal.
struct Probe : Component {
    // Has to be set before the first hook runs, since note() uses it without a check.
    // FrameLoop::probe() sets it right after attaching, which is early enough because activation
    // and start wait for the next frame.
    std::vector<std::string>* journal = nullptr;
    std::string label = "probe";
    void note(const std::string& what) { journal->push_back(label + " " + what); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    // Switched off in tests that run frames of 1/60 s: a step of 0.02 s falls due in some of those
    // frames and not in others, and its lines would clutter the expected lists.
    bool noteFixedSteps = true;
    // Inside a fixed step frameTime() gives the step's length, not the frame's, so the line reads
    // "fixed 0.020000" even in frames of 1/60 s. to_string writes six decimals.
    void onFixedStep() override {
        if (noteFixedSteps)
            note("fixed " + std::to_string(frameTime()));
    }
    void onActivated() override { note("activated"); }
    void onDeactivated() override { note("deactivated"); }
    void Tick() { note("delayed"); }
    Sequence Steps() {
        note("sequence 1");
        co_await nextFrame();
        note("sequence 2");
    }
    // callAfter() names its target by text, so Tick has to be registered under the very name the
    // tests pass.
    static void describe(TypeBuilder<Probe>& type) {
        type.operation("Tick", &Probe::Tick).sequence("Steps", &Probe::Steps);
    }
};

/// A service that writes its hooks into the same journal.
struct ProbeService : Service {
    // Refers to the fixture's list. The engine owns this service, so the list has to outlive the
    // engine.
    std::vector<std::string>& journal;
    explicit ProbeService(std::vector<std::string>& j) : journal(j) {}
    std::string_view name() const override { return "probe"; }
    void onPollInput() override { journal.push_back("service input"); }
    void onBeforeFixedStep(float) override { journal.push_back("service before step"); }
    void onAfterFixedStep(float) override { journal.push_back("service after step"); }
    void onLateFrame(float) override { journal.push_back("service late"); }
    // The expected list of the one-frame test has no such line: a frame run through runFrames()
    // does not reach this hook.
    void onRender() override { journal.push_back("service render"); }
    void onSceneLoaded(Scene&) override { journal.push_back("service scene loaded"); }
};

struct FrameLoop : testing::Test {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still writes here
    TestEngine test;
    // Copied into a probe when it is made, so a test has to change it before it calls probe().
    bool notedFixedSteps = true;
    // Without an object, a new one named after the label is made, so label and object name agree
    // in the simple case.
    Ref<Probe> probe(const std::string& label, ObjectRef object = {}) {
        if (object.empty())
            object = test.createObject(label);
        Ref<Probe> made = test.add<Probe>(object);
        made->journal = &journal;
        made->label = label;
        made->noteFixedSteps = notedFixedSteps;
        return made;
    }
};

TEST_F(FrameLoop, OneFrameRunsItsStepsInOrder) {
    Ref<Probe> a = probe("a");
    test->addService(std::make_unique<ProbeService>(journal));
    // A delay of zero does not run the call here. It comes due within the coming frame, after the
    // frame handlers and before the services' late hook.
    a->callAfter("Tick", 0.0f);
    test.runFrames(1, 0.02f);  // exactly one fixed step
    EXPECT_THAT(journal,
                ElementsAre("service input", "a activated", "a start", "service scene loaded",
                            "service before step", "a fixed 0.020000", "service after step",
                            "a frame", "a delayed", "service late"));
}

TEST_F(FrameLoop, FixedStepsKeepPaceWithFrameTime) {
    Ref<Probe> a = probe("a");
    test.runFrames(60);  // one second at 60 frames per second: 50 steps of 0.02 s
    const auto steps = std::count(journal.begin(), journal.end(), "a fixed 0.020000");
    EXPECT_EQ(steps, 50);
    EXPECT_NEAR(test->time().clock(), 1.0f, 1e-5f);
    EXPECT_EQ(test->time().frameIndex(), 60u);
    journal.clear();
    // A stall counts as a quarter second: the clock moves on by 0.25 s (not by nothing, not
    // by 5 s), and the steps due are 0.25 / 0.02 = 12 with 0.01 s left over for the next.
    test.runFrames(1, 5.0f);
    EXPECT_FLOAT_EQ(test->time().frameTime(), 0.25f);
    EXPECT_NEAR(test->time().clock(), 1.25f, 1e-5f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a fixed 0.020000"), 12);
    journal.clear();
    test.runFrames(1, 0.01f);  // the left-over 0.01 s and this one make one more step
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a fixed 0.020000"), 1);
}

TEST_F(FrameLoop, ComponentsAddedOrEnabledMidFrameStartAtTheNextFrame) {
    struct Spawner : Component {
        std::function<void()> action;
        // The action is emptied before it is called, so it runs in one frame only, and the
        // callable moved out of the member stays alive until its call returns.
        void onFrame() override {
            if (action)
                std::exchange(action, nullptr)();
        }
    };
    notedFixedSteps = false;
    ObjectRef host = test.createObject("Host");
    Ref<Spawner> spawner = test.add<Spawner>(host);
    Ref<Probe> sleeper = probe("sleeper");
    // Disabled before its first frame, so it has been neither activated nor started when the
    // action switches it on.
    sleeper->setEnabled(false);
    test.runFrames(1);
    journal.clear();

    spawner->action = [&] {
        probe("late");
        sleeper->setEnabled(true);
        journal.push_back("spawned");
    };
    // The first frame runs the action and yields just "spawned"; the second activates and starts
    // both. The sleeper comes first because it was attached first, and each component is activated
    // and started before the next one's turn.
    test.runFrames(2);
    // Neither runs in the frame it appeared in; both start at step 2 of the next.
    EXPECT_THAT(journal,
                ElementsAre("spawned", "sleeper activated", "sleeper start", "late activated",
                            "late start", "sleeper frame", "late frame"));
}

TEST_F(FrameLoop, SwitchedOffComponentsAndInactiveObjectsGetNoHandlers) {
    notedFixedSteps = false;
    Ref<Probe> a = probe("a");
    test.runFrames(1);
    journal.clear();
    // Gives the one "deactivated" line. Disabling the component below, while its object is
    // inactive, adds no second one, because it is already off.
    a->object().setActive(false);
    test.runFrames(1);
    a->setEnabled(false);
    a->object().setActive(true);  // still disabled: nothing
    test.runFrames(1);
    a->setEnabled(true);
    // Activated again but not started again: the start handler runs once in a component's life, so
    // "a frame" follows directly.
    test.runFrames(1);
    EXPECT_THAT(journal, ElementsAre("a deactivated", "a activated", "a frame"));
}

TEST_F(FrameLoop, DestroyWaitsForTheEndOfTheFrameOrTheDelay) {
    notedFixedSteps = false;
    Ref<Probe> a = probe("a");
    ObjectRef later = test.createObject("Later");
    // Requested before the first frame has run, yet the component still gets its whole first frame
    // and is deactivated at its end.
    test->destroy(a->objectRef());
    test->destroy(later, 1.0f);
    EXPECT_TRUE(a.alive());  // still there until the frame ends
    test.runFrames(1);
    EXPECT_FALSE(a.alive());
    EXPECT_THAT(journal, ElementsAre("a activated", "a start", "a frame", "a deactivated"));
    // Together with the frame above this makes 59 frames, 59/60 s, just short of the delay of 1 s.
    test.runFrames(58);
    EXPECT_TRUE(later.alive());
    test.runFrames(1);  // clock reaches 1 s after the request
    EXPECT_FALSE(later.alive());
}

TEST_F(FrameLoop, AHandlerMayDestroyItsOwnObjectAndFinish) {
    struct SelfDestroyer : Component {
        std::string after;
        void onFrame() override {
            // Takes the object away while its own handler is still on the stack. The next line
            // still reads the object's name, which must not log an error.
            engine().destroyNow(objectRef());
            after = object().name() + " finished";  // its memory lasts until the frame ends
        }
    };
    ObjectRef object = test.createObject("Bomb");
    test.add<SelfDestroyer>(object);
    test.runFrames(1);
    EXPECT_FALSE(object.alive());
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

/// Counts trigger and pointer events, and fails on demand.
struct Zone : Component {
    std::vector<std::string> events;
    bool failOnStay = false;
    void onTriggerEnter(const TriggerContact& contact) override {
        events.push_back("enter " + contact.other->name());
    }
    void onTriggerStay(const TriggerContact& contact) override {
        // Throws before anything is noted, so a failing zone leaves no "stay" line and shows up in
        // the error log instead.
        if (failOnStay)
            throw MissingReferenceError("empty reference to an Animator");
        events.push_back("stay " + contact.other->name() + " " + std::to_string(frameTime()));
    }
    void onTriggerLeave(const TriggerContact& contact) override {
        events.push_back("leave " + contact.other->name());
    }
    void onPointerOver() override { events.push_back("pointer over"); }
};

/// A report of `other` inside the receiver's own trigger, as the physics service makes one.
TriggerContact contactWith(ObjectRef other) {
    TriggerContact contact;
    contact.other = std::move(other);
    contact.ownIsTrigger = true;
    return contact;
}

/// Delivers one trigger event per fixed step, as the physics service does.
struct StayingContact : Service {
    Engine& engine;
    ObjectRef zone;
    ObjectRef visitor;
    StayingContact(Engine& e, ObjectRef z, ObjectRef v) : engine(e), zone(z), visitor(v) {}
    std::string_view name() const override { return "physics"; }
    // Runs once per fixed step, so the number of deliveries follows the steps and not the frames.
    void onAfterFixedStep(float) override {
        engine.deliverTrigger(zone.get(), TriggerPhase::stay, contactWith(visitor));
    }
};

TEST(TriggerDelivery, ReachesStartedEnabledComponentsInsideTheFixedStepEachGuarded) {
    TestEngine test;
    ObjectRef zoneObject = test.createObject("Zone");
    ObjectRef player = test.createObject("Player");
    Ref<Zone> first = test.add<Zone>(zoneObject);
    Ref<Zone> second = test.add<Zone>(zoneObject);
    Ref<Zone> off = test.add<Zone>(zoneObject);
    off->setEnabled(false);
    first->failOnStay = true;
    test->addService(std::make_unique<StayingContact>(test.engine(), zoneObject, player));
    // Three frames of 0.02 s make three fixed steps, hence three deliveries. In each the first
    // zone throws and the second, on the same object, must still be reached.
    test.runFrames(3, 0.02f);
    EXPECT_EQ(second->events, std::vector<std::string>(3, "stay Player 0.020000"));
    EXPECT_TRUE(off->events.empty());
    // One error for each of the three steps: a handler that threw is called again the next time,
    // not switched off.
    EXPECT_EQ(test.errorCount("\"Zone\" Zone trigger stay handler: empty reference to an Animator"),
              3u);

    test->deliverTrigger(zoneObject.get(), TriggerPhase::leave, contactWith(player));
    EXPECT_EQ(second->events.back(), "leave Player");
    test->deliverPointer(zoneObject.get(), PointerPhase::over);
    EXPECT_EQ(second->events.back(), "pointer over");
    // An inactive object gets no events, so the enter below leaves "pointer over" as the last
    // entry.
    zoneObject->setActive(false);
    test->deliverTrigger(zoneObject.get(), TriggerPhase::enter, contactWith(player));
    EXPECT_EQ(second->events.back(), "pointer over");
}

// Permission bits do not bind the superuser, so this runs only for ordinary users.
TEST(DataFolder, OneThatCannotBeWrittenStillGivesItsSavedPreferences) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not bind the superuser";
    const TemporaryDirectory folder;
    EngineConfig config;
    config.dataDirectory = folder.path() / "data";
    config.logToTerminal = false;
    // The temporary engine is gone at the end of this statement, so 12 has to be on disk before
    // the folder is locked.
    Engine(config).preferences().setInt("MoneyAmount", 12);
    // Reading and entering stay allowed, so the saved file can still be opened, but nothing can be
    // created or replaced in the folder.
    std::filesystem::permissions(config.dataDirectory, std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_exec);
    {
        Engine engine(config);
        EXPECT_EQ(engine.preferences().getInt("MoneyAmount"), 12);
        engine.preferences().setInt("MoneyAmount", 13);
    }
    // Restored so that the folder can be used and removed again. The last check finds 12, as the
    // 13 set above could not be saved.
    std::filesystem::permissions(config.dataDirectory, std::filesystem::perms::owner_all);
    EXPECT_EQ(Engine(config).preferences().getInt("MoneyAmount"), 12);
}

}  // namespace
}  // namespace engine
