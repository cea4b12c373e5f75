#include "platform/core/scene_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/testing/test_engine.h"

namespace engine {
namespace {

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct Marker : Component {};
struct OtherMarker : Component {};

/// Holds references to itself and to its object, and notes its object's name as it goes.
struct SelfHolder : Component {
    Ref<SelfHolder> self;
    ObjectRef home;
    std::vector<std::string>* goneFrom = nullptr;
    ~SelfHolder() override {
        if (goneFrom != nullptr)
            goneFrom->push_back(object().name());
    }
};

TEST(SceneObjectPlacement, ChildPlacementComposesParentPositionRotationAndScale) {
    TestEngine test;
    ObjectRef parent = test.createObject("Parent", {10, 0, 0});
    parent->setRotation(Rotation::angleAxis(90, Vec3::up()));  // forward turns to +x
    parent->setLocalScale(2.0f);
    ObjectRef child = test.createObject("Child", {}, parent);
    child->setLocalPosition({0, 1, 1});

    // By hand: local (0,1,1) scaled by 2 is (0,2,2); a quarter turn about y sends +z to +x.
    expectNear(child->position(), {12, 2, 0});
    expectNear(child->forward(), {1, 0, 0});
    expectNear(child->worldScale(), {2, 2, 2});
    expectNear(parent->toLocalPoint({12, 2, 0}), {0, 1, 1});

    child->setPosition({10, 0, 4});  // world -> local goes back through the parent
    expectNear(child->localPosition(), {-2, 0, 0});
}

TEST(SceneObjectPlacement, AChildTurnsInItsParentsFrameAboutADifferentAxis) {
    TestEngine test;
    ObjectRef parent = test.createObject("Parent", {0, 0, 0});
    parent->setRotation(Rotation::angleAxis(90, Vec3::up()));
    ObjectRef child = test.createObject("Child", {}, parent);
    child->setLocalRotation(Rotation::angleAxis(90, Vec3::right()));
    ObjectRef grandchild = test.createObject("Grandchild", {}, child);
    grandchild->setLocalPosition({0, 0, 1});

    // By hand: the child's own quarter turn about x tips its forward down to -y and its up
    // to +z; the parent's turn about y then carries that up on to +x. Turning by the parent
    // first would leave the forward on +x and the up on +y.
    expectNear(child->forward(), {0, -1, 0});
    expectNear(child->up(), {1, 0, 0});
    expectNear(child->right(), {0, 0, -1});
    expectNear(grandchild->position(), {0, -1, 0});

    // Setting the world rotation keeps it, and leaves as local rotation the parent's turn
    // undone after it: the up of a quarter turn about x, +z, turned back about y to -x.
    child->setRotation(Rotation::angleAxis(90, Vec3::right()));
    expectNear(child->up(), {0, 0, 1});
    expectNear(child->localRotation() * Vec3::up(), {-1, 0, 0});
}

TEST(SceneObjectPlacement, ReparentingKeepsTheWorldPlacementOrTheLocalValues) {
    TestEngine test;
    ObjectRef a = test.createObject("A", {5, 0, 0});
    ObjectRef b = test.createObject("B", {0, 0, 3});
    b->setLocalScale({2, 2, 2});
    ObjectRef item = test.createObject("Item", {1, 1, 1});

    item->setParent(b);  // keeps the world placement by default
    expectNear(item->position(), {1, 1, 1});
    expectNear(item->localPosition(), {0.5f, 0.5f, -1});
    expectNear(item->worldScale(), {1, 1, 1});

    item->setParent(a, ParentPlacement::keepLocal);
    expectNear(item->localPosition(), {0.5f, 0.5f, -1});
    expectNear(item->position(), {5.5f, 0.5f, -1});
    EXPECT_EQ(item->parent(), a);
    EXPECT_EQ(b->childCount(), 0u);

    item->setParent(nullptr);
    EXPECT_TRUE(item->parent().empty());
    expectNear(item->position(), {5.5f, 0.5f, -1});
}

TEST(SceneObjectHierarchy, RefusesParentsThatWouldMakeACycle) {
    TestEngine test;
    ObjectRef root = test.createObject("Root");
    ObjectRef child = test.createObject("Child", {}, root);
    ObjectRef grandchild = test.createObject("Grandchild", {}, child);
    EXPECT_THROW(root->setParent(grandchild), std::invalid_argument);
    EXPECT_THROW(root->setParent(root), std::invalid_argument);
    EXPECT_EQ(grandchild->path(), "Root/Child/Grandchild");
    EXPECT_NE(child->id(), grandchild->id());
    EXPECT_THROW(root->child(5), std::out_of_range);
    EXPECT_THROW(root->setLayer(32), std::out_of_range);
}

TEST(SceneObjectHierarchy, ActiveInHierarchyFollowsEveryAncestor) {
    TestEngine test;
    ObjectRef root = test.createObject("Root");
    ObjectRef child = test.createObject("Child", {}, root);
    ObjectRef grandchild = test.createObject("Grandchild", {}, child);
    root->setActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(grandchild->activeInHierarchy());
    root->setActive(true);
    EXPECT_TRUE(grandchild->activeInHierarchy());

    // Moving under an inactive object, and away again.
    ObjectRef asleep = test.createObject("Asleep");
    asleep->setActive(false);
    child->setParent(asleep);
    EXPECT_FALSE(grandchild->activeInHierarchy());
    grandchild->setParent(root);
    EXPECT_TRUE(grandchild->activeInHierarchy());

    // A copy takes the flags of what it copies and the place it is put.
    const ObjectRef copy = test->copy(asleep.get(), {}, {});
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->child(0)->activeInHierarchy());
    const ObjectRef copyOfChild = test->copy(child.get(), {}, {}, asleep);
    EXPECT_FALSE(copyOfChild->activeInHierarchy());
    copyOfChild->setParent(root);
    EXPECT_TRUE(copyOfChild->activeInHierarchy());
}

TEST(SceneObjectHierarchy, ACopyPutUnderAChildOfItsOriginalCopiesTheTreeOnce) {
    TestEngine test;
    ObjectRef root = test.createObject("Root");
    ObjectRef child = test.createObject("Child", {}, root);
    const ObjectRef copy = test->copy(root.get(), {1, 2, 3}, {}, child);
    ASSERT_EQ(child->childCount(), 1u);
    EXPECT_EQ(child->child(0), copy);
    ASSERT_EQ(copy->childCount(), 1u);
    EXPECT_EQ(copy->child(0)->name(), "Child");
    EXPECT_EQ(copy->child(0)->childCount(), 0u);
    expectNear(copy->position(), {1, 2, 3});
}

TEST(SceneObjectHierarchy, ChildrenKeepTheirOrderAsTheyComeAndGo) {
    TestEngine test;
    ObjectRef parent = test.createObject("Parent");
    ObjectRef elsewhere = test.createObject("Elsewhere");
    std::vector<ObjectRef> expected;  // the order the children must have
    std::mt19937 random(7);
    int made = 0;
    // Many short rounds across none, one and several children, where the list changes form.
    for (int round = 0; round < 400; ++round) {
        const auto pick = [&] {
            return expected[std::uniform_int_distribution<std::size_t>(
                0, expected.size() - 1)(random)];
        };
        const int what = std::uniform_int_distribution<int>(0, 3)(random);
        if (expected.empty() || what <= 1) {
            expected.push_back(test.createObject("Child" + std::to_string(made++), {}, parent));
        } else if (what == 2) {
            const ObjectRef moved = pick();
            moved->setParent(elsewhere);
            std::erase(expected, moved);
        } else {
            const ObjectRef gone = pick();
            test->destroyNow(gone);
            std::erase(expected, gone);
        }
        ASSERT_EQ(parent->childCount(), expected.size());
        ASSERT_EQ(parent->children(), expected) << "round " << round;
        if (expected.size() > 4) {
            while (!expected.empty()) {  // and back down to none
                expected.back()->setParent(elsewhere);
                expected.pop_back();
            }
            ASSERT_EQ(parent->childCount(), 0u);
        }
    }
    EXPECT_EQ(elsewhere->child(0)->parent(), elsewhere);
}

TEST(SceneObjectIdentity, TagsAreKeptAcrossCopiesAndEngines) {
    TestEngine test;
    ObjectRef copy;
    {
        TestEngine other;
        ObjectRef zombie = other.createObject("Zombie");
        zombie->setTag("Zombie");
        copy = test->copy(zombie.get(), {}, {});
        zombie->setTag("");
        EXPECT_EQ(zombie->tag(), "");
    }
    // The other engine and its tags are gone; the copy's tag is its own engine's.
    EXPECT_EQ(copy->tag(), "Zombie");
    EXPECT_TRUE(copy->hasTag("Zombie"));
    const ObjectRef again = test->copy(copy.get(), {}, {});
    again->setTag("Guard");
    EXPECT_EQ(copy->tag(), "Zombie");
    EXPECT_EQ(again->tag(), "Guard");
}

TEST(SceneObjectComponents, LookupsSearchTheObjectThenChildrenInOrderOrAncestorsNearestFirst) {
    TestEngine test;
    ObjectRef root = test.createObject("Root");
    ObjectRef first = test.createObject("First", {}, root);
    ObjectRef deep = test.createObject("Deep", {}, first);
    ObjectRef second = test.createObject("Second", {}, root);
    Ref<Marker> onDeep = test.add<Marker>(deep);
    Ref<Marker> onSecond = test.add<Marker>(second);
    Ref<Marker> onRoot = test.add<Marker>(root);
    deep->setActive(false);  // inactive objects are searched too

    EXPECT_EQ(root->findComponent<Marker>(), onRoot);
    EXPECT_EQ(first->findComponentBelow<Marker>(), onDeep);
    EXPECT_THAT(root->findComponentsBelow<Marker>(),
                testing::ElementsAre(onRoot, onDeep, onSecond));
    EXPECT_EQ(deep->findComponentAbove<Marker>(), onDeep);
    EXPECT_EQ(first->findComponentAbove<Marker>(), onRoot);
    EXPECT_TRUE(root->findComponentBelow<OtherMarker>().empty());
    EXPECT_THROW(root->findComponent<OtherMarker>()->enabled(), MissingReferenceError);
}

TEST(SceneObjectReferences, DestroyedObjectsAndComponentsReadAsMissing) {
    TestEngine test;
    ObjectRef object = test.createObject("Lamp");
    ObjectRef child = test.createObject("Bulb", {}, object);
    Ref<Marker> marker = test.add<Marker>(child);
    ObjectRef empty;

    EXPECT_TRUE(empty.empty());
    EXPECT_THROW(empty->name(), MissingReferenceError);
    test->destroyNow(object);
    EXPECT_FALSE(object.alive());
    EXPECT_FALSE(object.empty());
    EXPECT_FALSE(child.alive());
    EXPECT_FALSE(marker.alive());
    try {
        marker->enabled();
        FAIL() << "expected a missing reference";
    } catch (const MissingReferenceError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("destroyed Marker of \"Bulb\""));
    }
    EXPECT_TRUE(test->findObject("Lamp").empty());
    test.runFrames(1);  // memory goes at the end of the frame; the references stay safe
    EXPECT_THROW(object->name(), MissingReferenceError);
}

TEST(SceneObjectIdentity, ARenamedCopyLeavesTheNameOfItsOriginal) {
    TestEngine test;
    ObjectRef original = test.createObject("Wall");
    const ObjectRef copy = test->copy(original.get(), {}, {});
    EXPECT_EQ(copy->name(), "Wall");
    copy->setName("Door");
    EXPECT_EQ(original->name(), "Wall");
    original->setName("");
    EXPECT_EQ(original->name(), "");
    EXPECT_EQ(copy->name(), "Door");
    EXPECT_EQ(test->copy(copy.get(), {}, {})->name(), "Door");
}

TEST(SceneObjectReferences, ReferencesOutliveWhatTheyNameAndComponentsGoBeforeTheirObjects) {
    std::vector<std::string> goneFrom;
    ObjectRef kept;
    Ref<SelfHolder> keptHolder;
    {
        TestEngine test;
        const auto holderOn = [&](const std::string& name) {
            ObjectRef object = test.createObject(name);
            Ref<SelfHolder> holder = test.add<SelfHolder>(object);
            holder->self = holder;
            holder->home = object;
            holder->goneFrom = &goneFrom;
            return holder;
        };
        keptHolder = holderOn("Destroyed");
        kept = keptHolder->home;
        holderOn("Unloaded");
        test->destroy(kept);
        test.runFrames(1);
        EXPECT_THAT(goneFrom, testing::ElementsAre("Destroyed"));
        const ObjectRef copied = kept;  // copies of a reference to what has gone
        EXPECT_EQ(copied, kept);
        EXPECT_NE(copied, ObjectRef());
        EXPECT_FALSE(copied.empty());
    }
    EXPECT_THAT(goneFrom, testing::ElementsAre("Destroyed", "Unloaded"));
    // The engine has gone too; the references still read as references to what was destroyed.
    EXPECT_FALSE(kept.alive());
    EXPECT_FALSE(keptHolder.alive());
    EXPECT_THROW(kept->name(), MissingReferenceError);
    try {
        keptHolder->enabled();
        FAIL() << "expected a missing reference";
    } catch (const MissingReferenceError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("SelfHolder that has been destroyed"));
    }
}

TEST(SceneObjectChanges, TheSceneListsEachChangedObjectOnceUntilTheListIsTaken) {
    TestEngine test;
    Scene& scene = test->activeScene();
    ObjectRef still = test.createObject("Still");
    ObjectRef moved = test.createObject("Moved");
    ObjectRef gone = test.createObject("Gone");
    const auto names = [&] {
        std::vector<std::string> listed;
        for (const SceneObject* object : scene.takeChangedObjects())
            listed.push_back(object->name());
        return listed;
    };
    EXPECT_THAT(names(), testing::IsEmpty());  // listing starts with the first call
    ObjectRef made = test.createObject("Made");
    EXPECT_THAT(names(), testing::ElementsAre("Made"));
    EXPECT_THAT(names(), testing::IsEmpty());

    moved->setPosition({1, 0, 0});
    moved->setLocalScale(2.0f);
    gone->setLocalRotation(Rotation::angleAxis(30, Vec3::up()));
    test->destroyNow(gone);
    test.add<Marker>(still);
    test.runFrames(1);  // the destroyed one is dropped at the end of the frame
    EXPECT_THAT(names(), testing::ElementsAre("Moved", "Still"));

    moved->setParent(still);
    test->destroyNow(still->findComponent<Marker>());
    EXPECT_THAT(names(), testing::ElementsAre("Moved", "Still"));
}

}  // namespace
}  // namespace engine
