// Scene list, scene changes at the end of the frame, background loading, unloading.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_engine.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Asks for a scene change from its frame handler and notes what it sees afterwards.
struct Door : Component {
    // Empty means no request. Tests set it from outside, and as a described field it can also come
    // from a scene file.
    std::string target;
    void onFrame() override {
        if (target.empty())
            return;
        // Only files the request. The scene is exchanged after the handlers have run, so this
        // component is still alive for the lines below.
        engine().scenes().change(target);
        log().info("after the request: " + engine().activeScene().name());
        target.clear();
    }
    void DamnYu() { log().info("late call"); }
    // Has no end of its own: it ticks once a frame until the component that runs it goes away,
    // which is what the unloading test counts on.
    Sequence Ticking() {
        for (;;) {
            log().info("tick");
            co_await nextFrame();
        }
    }
    static void describe(TypeBuilder<Door>& type) {
        type.field("target", &Door::target).operation("DamnYu", &Door::DamnYu);
    }
};

struct SceneWatcher : Service {
    std::vector<std::string> heard;
    std::string_view name() const override { return "watcher"; }
    void onSceneLoaded(Scene& scene) override { heard.push_back("loaded " + scene.name()); }
    void onSceneUnloading(Scene& scene) override { heard.push_back("unloading " + scene.name()); }
    // The object can still be read here, so its name can be noted.
    void onObjectDestroyed(SceneObject& object) override {
        heard.push_back("gone " + object.name());
    }
};

struct SceneChanges : testing::Test {
    TestEngine test;
    SceneWatcher* watcher = nullptr;
    SceneChanges() {
        test.registerType<Door>("Door");
        test.writeAsset("scenes/menu.json",
                        R"({"objects": [{"name": "MenuDoor", "components": [{"type": "Door"}]}]})");
        test.writeAsset("scenes/level.json",
                        R"({"objects": [{"name": "Exit", "components": [{"type": "Door"}]}]})");
        test.writeAsset("scenes/broken.json", R"({"objects": [{"name": 3}]})");
        // The order of this list gives the build indices: 0 is Main Menu, 1 is Level 1, 2 is
        // Broken. Broken is a valid entry whose file fails only when it is loaded.
        test.writeAsset("scenes/scene_list.json", R"({"scenes": [
            {"name": "Main Menu", "file": "scenes/menu.json"},
            {"name": "Level 1", "file": "scenes/level.json"},
            {"name": "Broken", "file": "scenes/broken.json"}]})");
        // Reads the list file written just above, so the assets have to be in place first. A
        // fixture's constructor cannot use ASSERT macros, hence EXPECT here.
        auto list = SceneList::read(test->assets());
        EXPECT_TRUE(list) << list.error();
        test->scenes().setList(list.value());
        EXPECT_TRUE(test->scenes().loadNow("Main Menu"));
        // Added after the first scene was loaded and still hears "loaded Main Menu", because
        // services are told of a new scene during the next frame, not inside loadNow().
        watcher = &test->addService(std::make_unique<SceneWatcher>());
    }
    // Expects the object and its Door to exist. The reference is good only until the scene that
    // holds them is unloaded.
    Door& door(const char* object) { return test->findObject(object)->findComponent<Door>().get(); }
};

TEST_F(SceneChanges, AChangeTakesEffectAtTheEndOfTheFrameAndTheHandlerFinishesInTheOldScene) {
    door("MenuDoor").target = "Level 1";
    test.runFrames(1);
    EXPECT_EQ(test.logCount("after the request: Main Menu"), 1u);  // the old scene, still
    EXPECT_EQ(test->scenes().activeBuildIndex(), 1);
    EXPECT_EQ(test->activeScene().name(), "Level 1");
    EXPECT_TRUE(test->findObject("MenuDoor").empty());
    // The new scene came in at the end of the frame before. This frame starts its components and
    // tells the services that it is loaded.
    test.runFrames(1);
    EXPECT_THAT(watcher->heard, ElementsAre("loaded Main Menu", "unloading Main Menu",
                                            "gone MenuDoor", "loaded Level 1"));
    EXPECT_TRUE(door("Exit").started());
}

TEST_F(SceneChanges, UnloadingEndsTheOldScenesSequencesAndDelayedCalls) {
    Door& menuDoor = door("MenuDoor");
    test.runFrames(1);
    // Ticking is not described under a name, so the sequence itself is handed over; DamnYu is
    // called by name and has to be described.
    menuDoor.startSequence(menuDoor.Ticking(), "ticking");
    menuDoor.callAfter("DamnYu", 0.5f);
    test->scenes().change(1);
    // 60 frames make one second, well past the 0.5 s of the delayed call, so its absence from the
    // log means it was dropped. The scene goes at the end of the first of them, and menuDoor must
    // not be used after that.
    test.runFrames(60);
    EXPECT_EQ(test.logCount("tick"), 2u);  // the first step and one frame, then the scene went
    EXPECT_EQ(test.logCount("late call"), 0u);
}

TEST_F(SceneChanges, LastingValuesOutliveSceneChangesAndBelongToTheirEngine) {
    // Its type is the key: lasting<Counter>() gives the same value at each call on one engine and
    // makes a fresh one, here 0, at the first.
    struct Counter {
        int value = 0;
    };
    test->lasting<Counter>().value = 7;
    test->scenes().change("Level 1");
    // Two frames: the scene changes at the end of the first, and the second runs in the new scene.
    test.runFrames(2);
    EXPECT_EQ(test->lasting<Counter>().value, 7);

    TestEngine other;
    EXPECT_EQ(other->lasting<Counter>().value, 0) << "made anew for each engine";
}

TEST_F(SceneChanges, UnknownScenesAndBadFilesLogAnErrorAndTheSceneStays) {
    // Two bad requests before a single frame: each logs its own error, so the second does not hide
    // the first. Valid indices for three scenes are 0 to 2.
    test->scenes().change("Nowhere");
    test->scenes().change(7);
    test.runFrames(1);
    EXPECT_EQ(
        test.errorCount("cannot change to the scene \"Nowhere\": it is not in the scene list"), 1u);
    EXPECT_EQ(
        test.errorCount("cannot change to the scene at build index 7: the scene list has 3 scenes"),
        1u);
    // This name is in the list, so the request itself is accepted and the failure comes from
    // reading the file. The old scene must not be unloaded before the new one has been read.
    test->scenes().change("Broken");
    test.runFrames(1);
    EXPECT_EQ(
        test.errorCount(
            "scenes/broken.json: /objects/0/name: expected a string, found the whole number 3"),
        1u)
        << test.logText();
    EXPECT_EQ(test->activeScene().name(), "Main Menu");
    EXPECT_TRUE(test->findObject("MenuDoor"));
}

TEST_F(SceneChanges, ABackgroundLoadReportsProgressOverAFewFramesThenSwitches) {
    SceneLoading loading = test->scenes().loadInBackground(1);
    std::vector<float> progress{loading.progress()};
    // The old scene stays active while loading. Three frames bring progress from 0 over 0.45 and
    // 0.9 to 1, and the switch has happened by the time done() is true.
    while (!loading.done()) {
        EXPECT_EQ(test->activeScene().name(), "Main Menu");
        test.runFrames(1);
        progress.push_back(loading.progress());
    }
    EXPECT_THAT(progress, ElementsAre(0.0f, 0.45f, 0.9f, 1.0f));
    EXPECT_FALSE(loading.failed());
    EXPECT_EQ(test->scenes().activeBuildIndex(), 1);

    SceneLoading broken = test->scenes().loadInBackground("Broken");
    test.runFrames(3);
    // A failed load counts as done too, so a loop waiting on done() ends; failed() tells the two
    // outcomes apart.
    EXPECT_TRUE(broken.done());
    EXPECT_TRUE(broken.failed());
    EXPECT_THAT(broken.error(), HasSubstr("scenes/broken.json"));
    EXPECT_EQ(test->scenes().activeBuildIndex(), 1);

    SceneLoading replaced = test->scenes().loadInBackground(0);
    // A later change takes the place of the pending load at once, with no frame in between, and
    // the older handle reports it.
    test->scenes().change("Level 1");
    EXPECT_TRUE(replaced.failed());
    EXPECT_EQ(replaced.error(), "replaced by a later scene change");
}

TEST(SceneList, RefusesDuplicateNamesAndFilesOutsideTheAssets) {
    TestEngine test;
    test.writeAsset("scenes/a.json", R"({"objects": []})");
    test.writeAsset(
        "scenes/scene_list.json",
        R"({"scenes": [{"name": "A", "file": "scenes/a.json"}, {"name": "A", "file": "scenes/a.json"}]})");
    // Entries are counted from 0 in the error's path, so /scenes/1 is the second one, where the
    // repeat is found.
    auto duplicate = SceneList::read(test->assets());
    ASSERT_FALSE(duplicate);
    EXPECT_THAT(duplicate.error(), HasSubstr("/scenes/1/name: the scene name \"A\" is used twice"));
    test.writeAsset("scenes/scene_list.json",
                    R"({"scenes": [{"name": "B", "file": "../b.json"}]})");
    auto outside = SceneList::read(test->assets());
    ASSERT_FALSE(outside);
    EXPECT_THAT(outside.error(),
                HasSubstr("/scenes/0/file: the asset path \"../b.json\" leaves the assets folder"));
}

}  // namespace
}  // namespace engine
