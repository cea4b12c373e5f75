/*
 * Checks how a scene keeps its components: which handlers a type has, the order in which they run
 * and start, and which ones a lookup by type finds while components are attached, destroyed,
 * copied or moved. Small component kinds, differing only in the handlers they override, write to a
 * shared journal, and make() attaches them in the order the tests rely on. Changes are often made
 * from inside a running frame handler, through FrameOnly's action, to see what the loop does with
 * them in the same frame and in the next. The last part covers finding services by class or by
 * interface.
 */
#include "platform/core/scene_components.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/test_engine.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// Shared by the component kinds below: a label and the journal they write to.
struct Noting : Component {
    // Null in components the engine makes itself, such as those from a copy or a scene file;
    // make() sets it for the others.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void note(const std::string& what) {
        if (journal != nullptr)  // copies are made without one
            journal->push_back(label + " " + what);
    }
    void onStart() override { note("start"); }
};

// Overrides neither frame handler, so its start is the only thing it ever notes.
struct NoHandlers : Noting {};
struct FrameOnly : Noting {
    std::function<void()> action;  ///< runs once, at the next frame handler
    // The action is taken out before it is called, so it runs once, and it may destroy or attach
    // components while the frame loop is still going over them.
    void onFrame() override {
        note("frame");
        if (action)
            std::exchange(action, nullptr)();
    }
};
struct FixedOnly : Noting {
    void onFixedStep() override { note("fixed"); }
};
struct Both : Noting {
    void onFrame() override { note("frame"); }
    void onFixedStep() override { note("fixed"); }
};
/// Inherits its frame handler without declaring one itself.
struct InheritsFrame : FrameOnly {};
/// Overrides the frame handler out of the registry's sight.
class HiddenFrame : public Noting {
    // Private here, as members of a class are by default, so code outside cannot name it. The type
    // must still count as having a frame handler, or the loop would pass it over.
    void onFrame() override { note("frame"); }
};

struct SceneComponentsTest : testing::Test {
    // Declared before the engine so that it is destroyed after it: components write here for as
    // long as the engine lives.
    std::vector<std::string> journal;
    TestEngine test;

    // Attaches at once, so the order of make() calls is the order of attachment. Label and journal
    // are set after attaching, in time for the start at the next frame.
    template <typename C>
    Ref<C> make(const std::string& label, ObjectRef object = {}) {
        if (object.empty())
            object = test.createObject(label);
        Ref<C> made = test.add<C>(object);
        made->journal = &journal;
        made->label = label;
        return made;
    }
};

TEST_F(SceneComponentsTest, TypesKnowWhichFrameHandlersTheyDeclare) {
    struct Case {
        // Held by reference, so the types the registry hands out have to stay in place while
        // further ones are added.
        const ComponentType& type;
        bool frame;
        bool fixedStep;
    };
    ComponentRegistry& registry = test->components();
    // InheritsFrame has to report a frame handler although it declares none: what counts is what
    // the type ends up with through its bases.
    const Case cases[] = {
        {registry.add<NoHandlers>("NoHandlers"), false, false},
        {registry.add<FrameOnly>("FrameOnly"), true, false},
        {registry.add<FixedOnly>("FixedOnly"), false, true},
        {registry.add<Both>("Both"), true, true},
        {registry.add<InheritsFrame>("InheritsFrame"), true, false},
        {registry.add<HiddenFrame>("HiddenFrame"), true, false},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(each.type.hasFrameHandler(), each.frame) << each.type.name();
        EXPECT_EQ(each.type.hasFixedStepHandler(), each.fixedStep) << each.type.name();
    }
}

TEST_F(SceneComponentsTest, HandlersRunInAttachmentOrderAcrossMixedTypes) {
    make<FrameOnly>("a");
    make<NoHandlers>("b");
    make<Both>("c");
    make<FixedOnly>("d");
    make<InheritsFrame>("e");
    make<HiddenFrame>("f");
    test.runFrames(1, 0.02f);  // exactly one fixed step
    // Each pass goes by attachment and not by type: all starts, then the fixed step, then the
    // frame handlers. "b" only appears among the starts, and "d" has no frame line.
    EXPECT_THAT(journal,
                ElementsAre("a start", "b start", "c start", "d start", "e start", "f start",
                            "c fixed", "d fixed", "a frame", "c frame", "e frame", "f frame"));
}

TEST_F(SceneComponentsTest, AHandlerSwitchingOffOrDestroyingLaterComponentsTakesEffectAtOnce) {
    Ref<FrameOnly> first = make<FrameOnly>("first");
    Ref<Both> disabled = make<Both>("disabled");
    Ref<FrameOnly> destroyedNow = make<FrameOnly>("destroyedNow");
    Ref<FrameOnly> deactivated = make<FrameOnly>("deactivated");
    Ref<FrameOnly> destroyedLater = make<FrameOnly>("destroyedLater");
    // Starts everything and uses up exactly one step, so no time is left over for the half steps
    // below.
    test.runFrames(1, 0.02f);
    journal.clear();

    // Runs in the first component's handler, ahead of the others in the same pass. Those disabled,
    // destroyed now or deactivated are skipped at once; the one destroyed later still gets its
    // frame, and "late" waits for the next.
    first->action = [&] {
        disabled->setEnabled(false);
        test->destroyNow(destroyedNow);
        deactivated->object().setActive(false);
        test->destroy(destroyedLater);  // at the end of this frame
        make<Both>("late");
    };
    test.runFrames(1, 0.01f);  // half a fixed step: none
    EXPECT_THAT(journal, ElementsAre("first frame", "destroyedLater frame"));
    journal.clear();

    disabled->setEnabled(true);
    deactivated->object().setActive(true);
    // 0.01 s left over and 0.01 s now make the 0.02 s of one step. Only "late" starts, as the two
    // switched on again had started before.
    test.runFrames(1, 0.01f);  // the other half: one
    EXPECT_THAT(journal, ElementsAre("late start", "disabled fixed", "late fixed", "first frame",
                                     "disabled frame", "deactivated frame", "late frame"));
    EXPECT_FALSE(destroyedLater.alive());
}

TEST_F(SceneComponentsTest, ComponentsWaitingToStartStartInAttachmentOrderOnceActive) {
    ObjectRef asleep = test.createObject("Asleep");
    asleep->setActive(false);
    make<NoHandlers>("early", asleep);
    Ref<NoHandlers> switchedOff = make<NoHandlers>("switchedOff");
    switchedOff->setEnabled(false);
    Ref<NoHandlers> gone = make<NoHandlers>("gone", asleep);
    // Active itself, but below an inactive parent, so its component waits like those on the
    // parent.
    ObjectRef moved = test.createObject("Moved", {}, asleep);
    make<NoHandlers>("moved", moved);
    make<NoHandlers>("awake");
    test.runFrames(3);
    EXPECT_THAT(journal, ElementsAre("awake start"));
    journal.clear();

    // Destroyed while still waiting to start, so it must never note a start, even once its object
    // becomes active.
    test->destroyNow(gone);
    test.runFrames(1);
    make<NoHandlers>("new");
    switchedOff->setEnabled(true);
    moved->setParent({});  // out from under the inactive object
    switchedOff->setEnabled(false);
    switchedOff->setEnabled(true);  // woken twice, starts once
    // Woken last, yet "early" starts first: the order of attachment decides, not the order of
    // waking. "moved" therefore comes before "new", though both became ready in the same frame.
    asleep->setActive(true);
    test.runFrames(2);
    EXPECT_THAT(journal,
                ElementsAre("early start", "switchedOff start", "moved start", "new start"));
    EXPECT_TRUE(switchedOff->started());

    // Switched on and off again before the next frame: it keeps waiting.
    journal.clear();
    Ref<NoHandlers> fickle = make<NoHandlers>("fickle");
    fickle->setEnabled(false);
    test.runFrames(1);
    // On and off within the same gap between frames. What counts is the state when the frame
    // begins, so it does not start yet and must not be lost from those waiting.
    fickle->setEnabled(true);
    fickle->setEnabled(false);
    test.runFrames(1);
    fickle->setEnabled(true);
    test.runFrames(1);
    EXPECT_THAT(journal, ElementsAre("fickle start"));
}

TEST_F(SceneComponentsTest, ComponentsAttachedWhileOthersGoStartOnceAtTheNextFrame) {
    Ref<NoHandlers> first = make<NoHandlers>("first");
    Ref<FrameOnly> driver = make<FrameOnly>("driver");
    test.runFrames(1);
    journal.clear();
    driver->action = [&] {
        test->destroyNow(first->objectRef());  // started before: its place goes at the frame end
        make<NoHandlers>("late");
        // Made and destroyed within one handler, so it is gone before the next frame could start
        // it. "late", attached just before, must not be dropped or started twice because of it.
        test->destroyNow(make<NoHandlers>("never")->objectRef());
    };
    test.runFrames(2);
    EXPECT_THAT(journal, ElementsAre("driver frame", "late start", "driver frame"));
}

TEST_F(SceneComponentsTest, FindComponentsFollowsAttachDestroyCopyAndReparenting) {
    ObjectRef holder = test.createObject("Holder");
    Ref<FrameOnly> a = make<FrameOnly>("a", holder);
    make<Both>("unrelated", holder);
    // This first lookup comes early on purpose: from here on, each change has to reach a list that
    // already exists.
    EXPECT_THAT(test->findComponents<FrameOnly>(), ElementsAre(a));  // the type's list is made

    ObjectRef child = test.createObject("Child", {}, holder);
    Ref<InheritsFrame> derived = make<InheritsFrame>("derived", child);
    Ref<FrameOnly> b = make<FrameOnly>("b");
    // Looking up a base type also finds types derived from it, in the same order of attachment.
    EXPECT_THAT(test->findComponents<FrameOnly>(), ElementsAre(a, derived, b));
    EXPECT_THAT(test->findComponents<InheritsFrame>(), ElementsAre(derived));

    // Re-parenting moves objects, not their place in the order of attachment.
    child->setParent(b->objectRef());
    // Possible only because the child has just left the holder; otherwise the holder would end up
    // below itself. The chain is now b's object, Child, Holder.
    holder->setParent(child);
    EXPECT_THAT(test->findComponents<FrameOnly>(), ElementsAre(a, derived, b));

    // Removes the component alone. Holder stays, with the "unrelated" component that is counted at
    // the end.
    test->destroyNow(a);
    EXPECT_THAT(test->findComponents<FrameOnly>(), ElementsAre(derived, b));
    // Copies b's object with all below it, so three components are added: one for b, one for
    // "derived" and one for "unrelated".
    const ObjectRef copied = test->copy(b->object(), {}, {});
    test.runFrames(1);  // compaction
    const Ref<FrameOnly> copyOfB = copied->findComponent<FrameOnly>();
    const Ref<InheritsFrame> copyOfDerived = copied->findComponentBelow<InheritsFrame>();
    // Copies count as attached when they are made, so they follow the originals, the upper
    // object's before the lower one's.
    EXPECT_THAT(test->findComponents<FrameOnly>(), ElementsAre(derived, b, copyOfB, copyOfDerived));

    test->destroy(b->objectRef());  // takes the objects below it along
    test.runFrames(1);
    EXPECT_THAT(test->findComponents<FrameOnly>(), ElementsAre(copyOfB, copyOfDerived));
    ASSERT_EQ(test->findComponents<Both>().size(), 1u);
    EXPECT_EQ(test->findComponents<Both>()[0]->object().name(), "Holder");  // in the copy
    // A lookup for the common base gives every component left, which are the three copies.
    EXPECT_EQ(test->findComponents<Component>().size(), 3u);
}

TEST_F(SceneComponentsTest, EachSceneListsOnlyItsOwnComponents) {
    // The scene text names the type as "FrameOnly", so it has to be registered under that name
    // before loading.
    test.registerType<FrameOnly>("FrameOnly");
    make<FrameOnly>("old");
    EXPECT_EQ(test->findComponents<FrameOnly>().size(), 1u);
    const auto loaded = test.loadSceneText(R"({"objects": [{"name": "Fresh",
                                               "components": [{"type": "FrameOnly"}]}]})");
    ASSERT_TRUE(loaded) << loaded.error();
    // The lookup above already made a list for the old scene. It must not carry over, or "old"
    // would turn up here too.
    const auto found = test->findComponents<FrameOnly>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->object().name(), "Fresh");
}

/// A service found under the interface it offers.
struct Clock {
    virtual ~Clock() = default;
    virtual int hour() const = 0;
};
// Clock is no Service, so a lookup for it has to test the object itself for the interface, not
// just compare the class it was added as.
struct ClockService : Service, Clock {
    std::string_view name() const override { return "clock"; }
    int hour() const override { return 7; }
};
struct OtherService : Service {
    std::string_view name() const override { return "other"; }
};

TEST(ServiceLookup, FindsServicesAddedAfterAnEarlierLookupFoundNone) {
    TestEngine test;
    // Looked up before anything is added: finding nothing must not be remembered as the answer for
    // later lookups. findService() returns null in that case, while service() throws.
    EXPECT_EQ(test->findService<ClockService>(), nullptr);
    EXPECT_EQ(test->findService<Clock>(), nullptr);
    EXPECT_THROW(test->service<ClockService>(), MissingReferenceError);

    test->addService(std::make_unique<OtherService>());
    // The engine takes ownership; the reference stays good while the engine lives, and both ways
    // of looking it up must give this same object.
    ClockService& added = test->addService(std::make_unique<ClockService>());
    EXPECT_EQ(test->findService<ClockService>(), &added);
    EXPECT_EQ(&test->service<ClockService>(), &added);
    ASSERT_NE(test->findService<Clock>(), nullptr);
    EXPECT_EQ(test->findService<Clock>()->hour(), 7);
    EXPECT_NE(test->findService<OtherService>(), nullptr);
}

}  // namespace
}  // namespace engine
