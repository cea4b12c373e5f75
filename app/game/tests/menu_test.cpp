// The main menu, the pause panel and what the shell adds to levels, headless through the real
// engine and the game's scenes: each button reaches what it names.
#include <gtest/gtest.h>

#include <string>

#include "app/game/game_components.h"
#include "app/game/game_services.h"
#include "game/pause_menu.h"
#include "platform/input/input_service.h"
#include "platform/settings/settings_panel.h"
#include "platform/testing/test_engine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_service.h"
#include "player/hurt_feedback.h"

namespace game_app {
namespace {

// Sets up a test engine on the repository's assets the way the game does, with components and
// services registered before the scene list is set. The helpers then act through the UI and input
// services, so a test covers the path from a click or key to its effect. Each test starts with a
// new engine.
struct Menus : testing::Test {
    engine::TestEngine test{engine::TestEngineOptions{.repositoryAssets = true}};

    Menus() {
        registerGameComponents(test->components());
        addGameServices(test.engine());
        auto list = engine::SceneList::read(test->assets());
        // EXPECT is used because googletest's ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(list) << list.error();
        test->scenes().setList(list.value());
    }
    void open(int buildIndex) {
        const auto loaded = test->scenes().loadNow(buildIndex);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(loaded) << loaded.error();
        test.runFrames(2);  // components start, then what the shell added starts
    }
    /// Clicks the object at `path` as a player would, and runs the frames that follow.
    void click(const std::string& path, int frames = 2) {
        engine::ObjectRef at;
        std::size_t from = 0;
        // For "Menu/Main/Quit", Menu is looked up in the whole scene, then Main among its direct
        // children and Quit among those of Main. At the last name find() gives npos, so substr
        // takes the rest of the text and the loop ends.
        for (std::size_t slash = 0; slash != std::string::npos; from = slash + 1) {
            slash = path.find('/', from);
            const std::string name = path.substr(from, slash - from);
            if (at.empty()) {
                at = test->findObject(name);
            } else {
                engine::ObjectRef next;
                // The loop does not stop at a match, so among children of the same name the last
                // one is taken.
                for (const engine::ObjectRef& child : at->children())
                    if (child->name() == name)
                        next = child;
                at = next;
            }
            // Stops at the first name not found. Going on with an empty reference would start the
            // search again from the whole scene.
            ASSERT_FALSE(at.empty()) << path;
        }
        auto& ui = test->service<engine::UiService>();
        // The click goes to a point, the centre of the object's rectangle, and not to the button
        // directly.
        ui.click(ui.rectOf(*at).center());
        test.runFrames(frames);
    }
    void press(engine::Key key) {
        auto& input = test->service<engine::InputService>();
        // Both events are queued before the one frame that follows, so no frame runs between the
        // press and the release. An effect that shows a frame later needs another runFrames in the
        // test.
        input.queue(engine::KeyDownEvent{key});
        input.queue(engine::KeyUpEvent{key});
        test.runFrames(1);
    }
    // An object of this name must exist, because the result is dereferenced at once; use
    // findObject and empty() to test for absence.
    bool shows(const char* name) { return test->findObject(name)->activeInHierarchy(); }
    int scene() const { return const_cast<Menus*>(this)->test->scenes().activeBuildIndex(); }
};

TEST_F(Menus, TheMainMenuIsBuildIndexZeroAndItsButtonsReachWhatTheyName) {
    open(0);
    ASSERT_EQ(test->activeScene().name(), "MainMenu");
    click("Menu/Main/Levels");
    EXPECT_EQ(scene(), 1) << "level select";

    open(0);
    // Gives the new game something to clear; without it the check for empty preferences would
    // prove nothing.
    test->preferences().setInt("MoneyAmount", 12);
    click("Menu/Main/NewGame");
    EXPECT_EQ(scene(), 14);
    EXPECT_TRUE(test->preferences().entries().empty()) << "a new game starts from nothing";

    open(0);
    click("Menu/Main/Quit", 1);
    EXPECT_TRUE(test->quitRequested());
}

TEST_F(Menus, ContinueIsGreyedWithNothingToContinueAndElseGoesBack) {
    open(0);
    const auto continueButton = [&] {
        return test->findObject("Continue")->findComponent<engine::UiButton>();
    };
    // A new engine has no SavedScene yet, so the button is off and the click below must leave the
    // menu open.
    EXPECT_FALSE(continueButton()->interactable);
    click("Menu/Main/Continue");
    EXPECT_EQ(scene(), 0);

    test->preferences().setInt("SavedScene", 5);
    // The menu is not reopened: one frame is enough for the button to follow the changed
    // preference.
    test.runFrames(1);
    EXPECT_TRUE(continueButton()->interactable);
    click("Menu/Main/Continue");
    EXPECT_EQ(scene(), 5);
}

TEST_F(Menus, SettingsOpenFromTheMenuAndEscapeLeadsBack) {
    open(0);
    click("Menu/Main/Settings");
    EXPECT_TRUE(shows("SettingsView"));
    EXPECT_FALSE(shows("Main"));
    EXPECT_FALSE(test->findObject("SettingsScreen").empty()) << "the shared screen was copied in";
    press(engine::Key::Escape);
    EXPECT_TRUE(shows("Main"));
    EXPECT_FALSE(shows("SettingsView"));
}

TEST_F(Menus, EscapePausesALevelAndThePanelResumesGoesToSettingsOrToTheMenu) {
    open(2);
    ASSERT_FALSE(test->findObject("PausePanel").empty()) << "the shell adds the pause panel";
    // Held by reference, so the later checks read the cursor state of that moment and not a copy
    // from here.
    auto& input = test->service<engine::InputService>().state();
    EXPECT_TRUE(input.isCursorLocked()) << "the level plays with mouse look";
    EXPECT_FALSE(shows("Main"));

    press(engine::Key::Escape);
    // The key press runs one frame and the pause takes hold in the next.
    test.runFrames(1);
    EXPECT_TRUE(test->paused());
    EXPECT_TRUE(shows("Main"));
    EXPECT_FALSE(input.isCursorLocked()) << "the cursor is free for the panel";
    const float clock = test->time().clock();
    test.runFrames(30);
    // Exact equality is right here: 30 paused frames must add nothing at all to the clock.
    EXPECT_EQ(test->time().clock(), clock);

    click("PausePanel/Main/Settings");
    EXPECT_TRUE(shows("SettingsView"));
    EXPECT_TRUE(test->paused());
    press(engine::Key::Escape);  // back to the panel, still paused
    EXPECT_TRUE(shows("Main"));
    EXPECT_TRUE(test->paused());

    click("PausePanel/Main/Resume");
    EXPECT_FALSE(test->paused());
    EXPECT_FALSE(shows("Main"));
    EXPECT_TRUE(input.isCursorLocked());
    EXPECT_GT(test->time().clock(), clock);

    press(engine::Key::Escape);
    test.runFrames(1);
    click("PausePanel/Main/MainMenu");
    EXPECT_EQ(scene(), 0);
    EXPECT_FALSE(test->paused()) << "a scene change ends the pause";
    // The level was opened as build index 2, and this is the preference that the menu's Continue
    // button goes by.
    EXPECT_EQ(test->preferences().getInt("SavedScene"), 2) << "continue leads back here";
}

TEST_F(Menus, TheShellGivesEveryLevelItsFeedbackAndMenusNone) {
    open(0);
    EXPECT_TRUE(test->findObject("HudOverlay").empty());
    EXPECT_TRUE(test->findObject("PausePanel").empty());

    open(2);
    const engine::ObjectRef player = test->findObject("Player");
    EXPECT_TRUE(player->findComponent<player::HurtFeedback>()) << "it hears the player's damage";
    EXPECT_FALSE(shows("Stealth")) << "this level's player has no stealth to show";
    // Puts the player on the checkpoint instead of walking there; the frames that follow let it
    // take effect and the message reach its label.
    player->setPosition(test->findObject("Checkpoint")->position());
    test.runFrames(3);
    EXPECT_EQ(test->findObject("Messages")->findComponent<engine::UiLabel>()->text,
              "Checkpoint saved");
}

}  // namespace
}  // namespace game_app
