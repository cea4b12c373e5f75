// User-interface components in scene files: what they read, and what they refuse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/image/image_file.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/tests/ui_fixture.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_slider.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// Each test loads a scene of two objects: the shop that button calls reach, and a "Hud" whose
// components the test supplies. The pictures must be on disk before that, because a scene whose
// sprite is missing or damaged fails to load.
class UiScene : public UiFixture {
  protected:
    UiScene() {
        // The file exists but holds no PNG data, so a sprite naming it fails as damaged, not as
        // missing.
        test.writeAsset("ui/broken.png", "not a picture");
        // writePng gives back an error on failure and nothing on success, hence EXPECT_FALSE.
        const auto written =
            writePng(test.assetsDirectory() / "ui/bar.png", Image(4, 2, Rgba{200, 0, 0, 255}));
        EXPECT_FALSE(written) << *written;
    }
    /// The scene: a shop, and a "Hud" object with the given components (JSON text).
    Outcome<void> loadHud(const std::string& components) {
        // The order matters: the shop is object 0 and the Hud object 1, so refusals name places
        // such as /objects/1/components/0. Several components go into one string, separated by
        // commas, since it is pasted between the list's brackets.
        return test.loadSceneText(
            R"({"objects": [{"name": "Shop", "components": [{"type": "Shop"}]},
            {"name": "Hud", "components": [)" +
            components + "]}]}");
    }
};

TEST_F(UiScene, ReadsEveryElementFromTheSceneFile) {
    // A failed load must end the test here, since the checks below dereference the object and its
    // components.
    ASSERT_TRUE(loadHud(R"(
        {"type": "ScreenRect", "fields": {"anchorMin": [0, 1], "anchorMax": [0.5, 1], "offsetMin": [10, -40],
                                          "offsetMax": [0, -10], "pivot": [0, 0.5]}},
        {"type": "UiImage", "fields": {"color": [1, 0, 0], "sprite": "ui/bar.png", "blocksPointer": false}},
        {"type": "UiLabel", "fields": {"text": "100% HP", "color": [0, 1, 0, 0.5], "fontSize": 18}},
        {"type": "UiSlider", "fields": {"value": 0.75, "interactable": false}},
        {"type": "UiButton", "fields": {"interactable": false, "onClick": [
            {"object": "Shop", "component": "Shop", "operation": "LoadLevel", "argument": 4}]}})"));
    SceneObject& hud = *test->findObject("Hud");
    // On the 1280 x 720 screen the left edge is 0 * 1280 + 10 = 10 and the right 0.5 * 1280 + 0 =
    // 640; the top is 1 * 720 - 40 = 680 and the bottom 1 * 720 - 10 = 710. The pivot does not
    // shift these edges.
    EXPECT_EQ(ui.rectOf(hud), (PixelRect{{10, 680}, {640, 710}}));
    const UiImage& image = *hud.findComponent<UiImage>();
    // The file gives three numbers; the alpha is filled in as 1.
    EXPECT_EQ(image.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(image.sprite->picture.width(), 4);
    EXPECT_FALSE(image.blocksPointer);
    const UiLabel& label = *hud.findComponent<UiLabel>();
    EXPECT_EQ(label.text, "100% HP");
    EXPECT_EQ(label.fontSize, 18.0f);
    EXPECT_EQ(hud.findComponent<UiSlider>()->value(), 0.75f);

    UiButton& button = *hud.findComponent<UiButton>();
    // Calling click() directly queues no event, so no frame has to run before the result shows.
    EXPECT_FALSE(button.click()) << "not interactable";
    button.interactable = true;
    EXPECT_TRUE(button.click());
    // A single entry shows that the refused click added nothing.
    EXPECT_THAT(shopCalls(), testing::ElementsAre("LoadLevel 4"));
}

TEST_F(UiScene, RefusesBadElementsWithFileAndPlace) {
    // Each row is loaded as the Hud's only component. `expected` is just a part of the error, so a
    // row can give the full place or only the words that matter.
    const struct {
        const char* what;
        std::string components;
        std::string expected;
    } cases[] = {
        {"unknown operation",
         R"({"type": "UiButton", "fields": {"onClick": [{"object": "Shop", "component": "Shop", "operation": "buyRifel"}]}})",
         "/objects/1/components/0/fields/onClick/0/operation: Shop has no operation \"buyRifel\" "
         "(its operations: buyRifle, LoadLevel, setVolume, rename)"},
        {"unknown component type",
         R"({"type": "UiButton", "fields": {"onClick": [{"object": "Shop", "component": "Shoop", "operation": "buyRifle"}]}})",
         "onClick/0/component: unknown component type \"Shoop\""},
        {"the object lacks the component",
         R"({"type": "UiButton", "fields": {"onClick": [{"object": "Hud", "component": "Shop", "operation": "buyRifle"}]}})",
         "the object \"Hud\" has no Shop component"},
        {"no such object",
         R"({"type": "UiButton", "fields": {"onClick": [{"object": "Shoppe", "component": "Shop", "operation": "buyRifle"}]}})",
         "Shoppe"},
        {"an argument for an operation that takes none",
         R"({"type": "UiButton", "fields": {"onClick": [{"object": "Shop", "component": "Shop", "operation": "buyRifle", "argument": 2}]}})",
         "onClick/0/argument: the operation \"buyRifle\" of Shop takes no argument"},
        {"no argument for an operation that takes one",
         R"({"type": "UiButton", "fields": {"onClick": [{"object": "Shop", "component": "Shop", "operation": "LoadLevel"}]}})",
         "takes a number: give it as \"argument\""},
        {"an argument that is no whole number",
         R"({"type": "UiButton", "fields": {"onClick": [{"object": "Shop", "component": "Shop", "operation": "LoadLevel", "argument": 2.5}]}})",
         "onClick/0/argument: expected a whole number (int32), found the number 2.5"},
        {"an operation taking text",
         R"({"type": "UiButton", "fields": {"onClick": [{"object": "Shop", "component": "Shop", "operation": "rename"}]}})",
         "takes a string, which buttons cannot give"},
        {"an unknown key",
         R"({"type": "UiButton", "fields": {"onClick": [{"object": "Shop", "component": "Shop", "operation": "buyRifle", "arg": 1}]}})",
         "onClick/0/arg: unknown key"},
        {"an anchor outside the parent",
         R"({"type": "ScreenRect", "fields": {"anchorMax": [1.5, 1]}})",
         "anchorMax: expected [x, y] with each from 0 to 1 (UnitPoint), found a list of 2 values"},
        {"a slider value out of range", R"({"type": "UiSlider", "fields": {"value": -0.1}})",
         "value: expected a number from 0 to 1"},
        {"a missing sprite", R"({"type": "UiImage", "fields": {"sprite": "ui/none.png"}})",
         "fields/sprite: missing asset \"ui/none.png\""},
        {"a damaged sprite", R"({"type": "UiImage", "fields": {"sprite": "ui/broken.png"}})",
         "ui/broken.png"},
    };
    for (const auto& c : cases) {
        const auto loaded = loadHud(c.components);
        // ASSERT ends the whole test at the first row that loads, since there would be no error to
        // read; a wrong message below fails its row and the loop goes on.
        ASSERT_FALSE(loaded) << c.what;
        EXPECT_THAT(loaded.error(), AllOf(HasSubstr("scenes/test.json"), HasSubstr(c.expected)))
            << c.what;
    }
}

TEST_F(UiScene, ACopiedTemplateClicksItsOwnCopy) {
    test.writeAsset("templates/shop_panel.json", R"({"object": {"name": "Panel",
        "components": [{"type": "Shop"}],
        "children": [{"name": "BuyButton", "components": [{"type": "UiButton", "fields": {"onClick": [
            {"object": "Panel", "component": "Shop", "operation": "buyRifle"}]}}]}]}})");
    auto panel = test->assets().load<ObjectTemplate>("templates/shop_panel.json");
    ASSERT_TRUE(panel) << panel.error();
    // Both copies have a root named "Panel" with a Shop, so the name alone does not tell them
    // apart: the button's call has to be tied to the copy it belongs to.
    const ObjectRef first = test->copy(panel.value(), {}, {});
    const ObjectRef second = test->copy(panel.value(), {}, {});
    second->findChild("BuyButton")->findComponent<UiButton>()->click();
    // A call bound to the first copy would show up here, and one bound to the template would leave
    // the second copy's list empty.
    EXPECT_TRUE(first->findComponent<Shop>()->calls.empty());
    EXPECT_EQ(second->findComponent<Shop>()->calls.size(), 1u);
}

}  // namespace
}  // namespace engine
