// Scene changes through the game-flow components on a scene list of the game's shape (small
// scenes at the game's build indexes): level completion and "levelAt", level selection,
// new game, continue, the menu, the shop, loading with a bar, saved positions, respawn.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/continue_button.h"
#include "game/game_control.h"
#include "game/level_loader.h"
#include "game/load_scene.h"
#include "game/move_to_next_level.h"
#include "game/preference_keys.h"
#include "game/save_pos.h"
#include "game/start_button.h"
#include "game/tests/flow_fixture.h"
#include "game/to_menu.h"
#include "game/to_the_shop.h"

namespace game::testing {
namespace {

// These tests drive the game-flow components through small JSON scenes and check where the game
// ends up. A test writes a scene over one of the generated files, loads it by build index, and
// then either calls a component's method or drops a body into its trigger box. It runs a frame or
// a few physics steps before looking, and reads the outcome from the active build index, the
// preference store and the log. The store outlives scene changes within a test, so tests that loop
// over cases set or clear its values again on each pass.
class SceneFlow : public FlowWorld {
  protected:
    // Indexes 0 to 14; the last has to exist because a new game leads to 14.
    static constexpr int kSceneCount = 15;

    // Every index gets an empty scene first, so whichever scene a component leads to can load.
    // Files and list must be in place before useGameSceneList is called.
    SceneFlow() {
        std::string list = R"({"scenes": [)";
        for (int index = 0; index < kSceneCount; ++index) {
            test.writeAsset(file(index), R"({"objects": []})");
            // An entry's position in the list is its build index, and the comma goes before every
            // entry but the first. Index 3 gives the name "Level2" and the file
            // "scenes/flow_3.json".
            list += (index > 0 ? ", " : "") + std::string(R"({"name": ")") + name(index) +
                    R"(", "file": ")" + file(index) + "\"}";
        }
        test.writeAsset("scenes/scene_list.json", list + "]}");
        useGameSceneList();
    }

    static std::string name(int index) {
        static const char* const names[] = {"MainMenu", "LevelSelect", "Shop Scene", "Death"};
        // A level's number is its build index less one: 2 is "Level1" and 10 is "Level9". The menu
        // and level selection sit before the levels, the shop (11) and death screen (12) after
        // them.
        if (index >= 2 && index <= 10)
            return "Level" + std::to_string(index - 1);
        return index <= 1    ? names[index]
               : index == 11 ? names[2]
               : index == 12 ? names[3]
                             : "Scene" + std::to_string(index);
    }
    static std::string file(int index) { return "scenes/flow_" + std::to_string(index) + ".json"; }

    /// Makes the scene at `index` hold `objects` (JSON text of the list) and runs it.
    void enter(int index, const std::string& objects = "") {
        // The file is rewritten before the load reads it, and it keeps these objects for any later
        // load of the same index in the test.
        test.writeAsset(file(index), "{\"objects\": [" + objects + "]}");
        const auto loaded = test->scenes().loadNow(index);
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but
        // carries on.
        ASSERT_TRUE(loaded) << loaded.error();
        test.runFrames(1);
    }
    int sceneNow() { return test->scenes().activeBuildIndex(); }

    /// Moves a small kinematic body into the trigger box at the origin and steps physics.
    void walkIn() {
        engine::ObjectRef walker = test.createObject("Walker", {0, 0, 0});
        // Kinematic, so that gravity does not carry the body out of the box between the steps.
        walker->addComponent<engine::PhysicsBody>()->setKinematic(true);
        walker->addComponent<engine::SphereVolume>()->radius = 0.3f;
        steps(2);
    }
    static std::string triggerWith(const std::string& component) {
        // The component's JSON is spliced in as it stands, after the trigger volume. The object
        // gives no position, and walkIn counts on it being at the origin.
        return R"({"name": "Zone", "components": [
            {"type": "BoxVolume", "fields": {"trigger": true, "size": [2, 2, 2]}}, )" +
               component + "]}";
    }
};

// The stored value becomes the larger of itself and the next index: finishing 3 with 7 stored
// keeps 7, with nothing stored writes 4, and finishing 9 with 4 stored writes 10.
TEST_F(SceneFlow, CompletingALevelLoadsTheNextAndNeverLowersLevelAt) {
    const struct {
        int level;
        std::optional<int> levelAtBefore;
        int sceneAfter;
        std::optional<int> levelAtAfter;
    } cases[] = {
        {3, 7, 4, 7},
        {3, std::nullopt, 4, 4},
        {9, 4, 10, 10},
        {10, 5, 10, 5},  // the last level: only the log line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level at build index " + std::to_string(c.level));
        store().deleteAll();
        if (c.levelAtBefore)
            store().setInt(keys::kLevelAt, *c.levelAtBefore);
        // The log line is counted per case, so lines from earlier cases must not add to it.
        test.clearLog();
        enter(c.level, triggerWith(R"({"type": "MoveToNextLevel"})"));
        // The next index is worked out before the trigger is touched. At the last level it is 11,
        // yet the scene stays at 10.
        EXPECT_EQ(find<MoveToNextLevel>("Zone").nextSceneLoad, c.level + 1);
        walkIn();
        EXPECT_EQ(sceneNow(), c.sceneAfter);
        EXPECT_EQ(stored(keys::kLevelAt), c.levelAtAfter.value_or(-999));
        EXPECT_EQ(test.logCount("You Completed ALL Levels"), c.level == 10 ? 1u : 0u);
    }
}

TEST_F(SceneFlow, LevelSelectionLocksTheLevelsBeyondLevelAt) {
    std::string buttons;
    std::string list;
    for (int i = 0; i < 9; ++i) {
        const std::string button = "Level" + std::to_string(i + 1);
        // Each button starts with a comma because the whole string is appended after the "Select"
        // object.
        buttons += R"(, {"name": ")" + button + R"(", "components": [{"type": "UiButton"}]})";
        list += (i > 0 ? ", \"" : "\"") + button + "\"";
    }
    const std::string scene =
        R"({"name": "Select", "components": [{"type": "LevelSelection", "fields": {"lvlButtons": [)" +
        list + "]}}]}" + buttons;
    const struct {
        std::optional<int> levelAt;
        // One less than levelAt, kept between 0 and the nine buttons: 5 opens 4, and 40 opens 9. A
        // missing value opens 1, as a stored 2 would, while a stored 0 opens none.
        int open;  ///< buttons 0 .. open - 1 stay usable
    } cases[] = {{5, 4}, {std::nullopt, 1}, {1, 0}, {0, 0}, {10, 9}, {40, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelAt ? std::to_string(*c.levelAt) : "missing");
        store().deleteAll();
        if (c.levelAt)
            store().setInt(keys::kLevelAt, *c.levelAt);
        enter(1, scene);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(find<engine::UiButton>("Level" + std::to_string(i + 1)).interactable,
                      i < c.open)
                << "button " << i;
        }
    }
    enter(1, R"({"name": "Select", "components": [{"type": "LevelSelection"}]})");
    EXPECT_EQ(test.errorCount(), 0u) << "no buttons, nothing to do";
}

TEST_F(SceneFlow, ANewGameGoesToItsOpeningWithAnEmptyStore) {
    for (const char* how : {"button", "trigger"}) {
        SCOPED_TRACE(how);
        store().setInt(keys::kMoneyAmount, 40);
        store().setInt(keys::kIsRifleSold, 1);
        store().setInt(keys::kLevelAt, 6);
        store().setInt(keys::kSavedScene, 5);
        enter(0, triggerWith(R"({"type": "StartButton"})"));
        // Made a std::string so that the text is compared and not the pointers.
        if (std::string(how) == "button") {
            find<StartButton>("Zone").StartGame();
            test.runFrames(1);
        } else {
            walkIn();
        }
        EXPECT_EQ(sceneNow(), 14);
        EXPECT_TRUE(store().entries().empty());
    }
}

TEST_F(SceneFlow, ContinueGoesBackToTheSavedSceneAsOftenAsAsked) {
    enter(0,
          R"({"name": "Continue", "components": [{"type": "UiButton"}, {"type": "ContinueButton"},
                   {"type": "ContinueEnabler", "fields": {"button": "Continue"}}]})");
    test.runFrames(1);
    EXPECT_FALSE(find<engine::UiButton>("Continue").interactable) << "nothing to continue";
    // Called directly, past the disabled button, to show that the method itself stays put when no
    // scene is saved.
    find<ContinueButton>("Continue").ContinueGame();
    test.runFrames(1);
    EXPECT_EQ(sceneNow(), 0);

    store().setInt(keys::kSavedScene, 6);
    // The scene is not loaded again here: the button has to open up while the menu is already
    // running.
    test.runFrames(1);
    EXPECT_TRUE(find<engine::UiButton>("Continue").interactable);
    // The second pass would fail if continuing used up the saved scene.
    for (int time = 0; time < 2; ++time) {
        enter(0, R"({"name": "Continue", "components": [{"type": "ContinueButton"}]})");
        find<ContinueButton>("Continue").ContinueGame();
        test.runFrames(1);
        EXPECT_EQ(sceneNow(), 6);
        EXPECT_EQ(stored(keys::kSavedScene), 6) << "continuing keeps it";
    }
}

TEST_F(SceneFlow, TheMenuRemembersTheSceneButNotTheMoney) {
    enter(6, R"({"name": "Pause", "components": [{"type": "ToMenu"}]})");
    store().setInt(keys::kMoneyAmount, 2);
    // The running amount differs from the stored 2, so writing it to the store on the way out
    // would show as 30.
    GameControl::moneyAmount(test.engine()) = 30;  // collected in this level
    find<ToMenu>("Pause").LoadMainMenu();
    test.runFrames(1);
    EXPECT_EQ(sceneNow(), 0);
    EXPECT_EQ(stored(keys::kSavedScene), 6);
    EXPECT_EQ(stored(keys::kMoneyAmount), 2);

    enter(7, triggerWith(R"({"type": "ToMenu"})"));
    walkIn();
    EXPECT_EQ(sceneNow(), 1) << "the trigger leads to build index 1";
    EXPECT_EQ(stored(keys::kSavedScene), 7);
}

TEST_F(SceneFlow, SceneChangesByNameAndIndexLeaveTheMoneyAlone) {
    store().setInt(keys::kMoneyAmount, 2);
    GameControl::moneyAmount(test.engine()) = 30;
    enter(4, R"({"name": "Door", "components": [{"type": "ToTheShop"}, {"type": "LoadScene"}]})");
    find<ToTheShop>("Door").jup();
    test.runFrames(1);
    EXPECT_EQ(test->activeScene().name(), "Shop Scene");

    enter(4, triggerWith(R"({"type": "LoadScene", "fields": {"SceneToLoad": 12}})"));
    // The argument decides here, 9 over the field's 12; the trigger below goes by the field.
    find<LoadScene>("Zone").Jup(9);
    test.runFrames(1);
    EXPECT_EQ(sceneNow(), 9);
    enter(4, triggerWith(R"({"type": "LoadScene", "fields": {"SceneToLoad": 12}})"));
    walkIn();
    EXPECT_EQ(sceneNow(), 12);
    EXPECT_EQ(stored(keys::kMoneyAmount), 2);
}

TEST_F(SceneFlow, TheLoadingBarFollowsTheLoadAndIsFullFromNinetyPercent) {
    // Progress is divided by 0.9 and capped at 1: 0.45 / 0.9 is 0.5, and 1.0 would otherwise give
    // about 1.11.
    EXPECT_FLOAT_EQ(loadingBarValue(0.45f), 0.5f);
    EXPECT_FLOAT_EQ(loadingBarValue(0.9f), 1.0f);
    EXPECT_FLOAT_EQ(loadingBarValue(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(loadingBarValue(0.0f), 0.0f);

    enter(1, R"({"name": "Loader", "components": [{"type": "LevelLoader",
                   "fields": {"loadingScreen": "Loading", "slider": "Loading/Bar"}}]},
               {"name": "Loading", "active": false, "children": [
                   {"name": "Bar", "components": [{"type": "UiSlider"}]}]})");
    // This reference belongs to scene 1, so the loop checks the scene again after each frame
    // before reading the bar.
    auto& bar = find<engine::UiSlider>("Loading/Bar");
    find<LevelLoader>("Loader").LoadLevel(5);
    EXPECT_TRUE(active("Loading"));
    std::vector<float> shown{bar.value()};
    while (sceneNow() == 1) {
        test.runFrames(1);
        if (sceneNow() == 1)
            shown.push_back(bar.value());
    }
    // The load reports 0 when asked for and in its first frame, 0.45 once the file is read
    // (the bar at half), and 0.9 once built, in the frame whose end switches scenes.
    EXPECT_EQ(shown, (std::vector<float>{0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(sceneNow(), 5);
}

TEST_F(SceneFlow, ALevelThatCannotLoadTakesTheLoadingScreenAwayAgain) {
    // A number where the object's name should be text makes this scene fail to load.
    test.writeAsset(file(5), R"({"objects": [{"name": 5}]})");
    test.writeAsset(file(1),
                    R"({"objects": [{"name": "Loader", "components": [{"type": "LevelLoader",
                   "fields": {"loadingScreen": "Loading", "slider": "Loading/Bar"}}]},
               {"name": "Loading", "active": false, "children": [
                   {"name": "Bar", "components": [{"type": "UiSlider"}]}]}]})");
    ASSERT_TRUE(test->scenes().loadNow(1));
    test.runFrames(1);
    find<LevelLoader>("Loader").LoadLevel(5);
    // One frame more than the three a good load takes in the test above.
    test.runFrames(4);
    EXPECT_EQ(sceneNow(), 1);
    EXPECT_FALSE(active("Loading"));
    EXPECT_EQ(test.errorCount("scenes/flow_5.json"), 1u) << test.logText();
}

TEST_F(SceneFlow, APositionIsSavedAndRestoredWithoutItsRotation) {
    enter(3, R"({"name": "Player", "position": [1.5, 2, -3], "rotation": [0, 90, 0],
                 "components": [{"type": "SavePos"}]})");
    SavePos& save = find<SavePos>("Player");
    save.LoadPosition();
    // Loading without a saved position still moves the player, to the origin, so it has to be
    // placed again before saving.
    EXPECT_EQ(at("Player")->position(), (engine::Vec3{0, 0, 0})) << "nothing saved yet";

    at("Player")->setPosition({1.5f, 2.0f, -3.0f});
    save.SavePosition();
    EXPECT_FLOAT_EQ(store().getFloat(keys::kPlayerX), 1.5f);
    EXPECT_FLOAT_EQ(store().getFloat(keys::kPlayerY), 2.0f);
    EXPECT_FLOAT_EQ(store().getFloat(keys::kPlayerZ), -3.0f);
    at("Player")->setPosition({9, 9, 9});
    // The scene started the player at 90 degrees; a restored rotation would show against identity.
    at("Player")->setRotation(engine::Rotation::identity());
    save.LoadPosition();
    EXPECT_EQ(at("Player")->position(), (engine::Vec3{1.5f, 2.0f, -3.0f}));
    EXPECT_EQ(at("Player")->rotation(), engine::Rotation::identity());
}

TEST_F(SceneFlow, ARespawnVolumeBringsThePlayerBackAndACheckpointMovesTheRespawnPoint) {
    // The zone at the origin, the start, the player and the checkpoint stand well apart, so each
    // body touches one trigger only.
    enter(2,
          triggerWith(
              R"({"type": "Respawn", "fields": {"player": "Player", "respawnPoint": "Start"}})") +
              R"(, {"name": "Start", "position": [4, 1, 4]},
                    {"name": "Player", "position": [20, 1, 0], "components": [{"type": "SavePos"}]},
                    {"name": "Checkpoint", "position": [10, 1, 0], "components": [
                        {"type": "BoxVolume", "fields": {"trigger": true, "size": [2, 2, 2]}},
                        {"type": "Checkpoint", "fields": {"savePos": "Player", "respawnPoint": "Start"}}]})");
    walkIn();  // anything entering sends the player back
    EXPECT_EQ(at("Player")->position(), (engine::Vec3{4, 1, 4}));

    engine::ObjectRef runner = test.createObject("Runner", {10, 1, 0});
    runner->addComponent<engine::PhysicsBody>()->setKinematic(true);
    runner->addComponent<engine::SphereVolume>()->radius = 0.3f;
    steps(2);
    EXPECT_EQ(at("Start")->position(), (engine::Vec3{10, 1, 0}));
    // 4 is where the respawn had put the player, not the checkpoint's 10 or the opening 20, so the
    // respawn has to come first.
    EXPECT_FLOAT_EQ(store().getFloat(keys::kPlayerX), 4.0f) << "the player's position was saved";
}

}  // namespace
}  // namespace game::testing
