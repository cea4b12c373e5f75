#include "platform/imgui/screen_shapes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/image/image_file.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/tests/ui_fixture.h"
#include "platform/ui/ui_button.h"

namespace engine {
namespace {

using Kind = ScreenShape::Kind;

struct ScreenShapes : UiFixture {
    /// A scene of one element per object, each in its own rectangle of a 1000 x 500 screen.
    static std::string placed(const std::string& name, const std::string& component,
                              const std::string& rect) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "ScreenRect", "fields": {
            "anchorMin": [0, 0], "anchorMax": [0, 0], )" +
               rect + R"(}}, )" + component + "]}";
    }
    std::vector<ScreenShape> shapes() { return shapesOf(ui.drawList()); }
};

TEST_F(ScreenShapes, LabelsImagesAndSlidersPaintInTheirRectanglesBottomFirst) {
    loadObjects(placed("Back", R"({"type": "UiImage", "fields": {"color": [0, 0, 1, 0.5]}})",
                       R"("offsetMin": [0, 0], "offsetMax": [400, 100])") +
                "," +
                placed("Title", R"({"type": "UiLabel", "fields": {"text": "50% HP", "fontSize": 30,
               "color": [1, 0, 0]}})",
                       R"("offsetMin": [10, 10], "offsetMax": [210, 50])") +
                "," +
                placed("Volume", R"({"type": "UiSlider", "fields": {"value": 0.25}})",
                       R"("offsetMin": [100, 200], "offsetMax": [500, 220])"));
    const std::vector<ScreenShape> painted = shapes();
    ASSERT_EQ(painted.size(), 5u);

    EXPECT_EQ(painted[0].kind, Kind::fill);
    EXPECT_EQ(painted[0].rect, (PixelRect{{0, 0}, {400, 100}}));
    EXPECT_FLOAT_EQ(painted[0].color.a, 0.5f);

    EXPECT_EQ(painted[1].kind, Kind::text);
    EXPECT_EQ(painted[1].text, "50% HP");
    EXPECT_FLOAT_EQ(painted[1].size, 30.0f);
    EXPECT_EQ(painted[1].rect, (PixelRect{{10, 10}, {210, 50}}));

    // The bar, its filled quarter from the left, the border.
    EXPECT_EQ(painted[2].rect, (PixelRect{{100, 200}, {500, 220}}));
    EXPECT_EQ(painted[3].kind, Kind::fill);
    EXPECT_EQ(painted[3].rect, (PixelRect{{100, 200}, {200, 220}}));
    EXPECT_EQ(painted[4].kind, Kind::outline);
}

TEST_F(ScreenShapes, ButtonsAndOnScreenControlsShowWhetherTheyAreHeld) {
    loadObjects(
        placed("Buy", R"({"type": "UiButton"})", R"("offsetMin": [0, 0], "offsetMax": [100, 50])") +
        "," +
        placed("Sold", R"({"type": "UiButton", "fields": {"interactable": false}})",
               R"("offsetMin": [200, 0], "offsetMax": [300, 50])") +
        "," +
        placed("Stick", R"({"type": "OnScreenJoystick"})",
               R"("offsetMin": [0, 300], "offsetMax": [200, 500])"));
    const auto panelOf = [&](std::size_t index) { return shapes()[index].color; };
    const Color idle = panelOf(0);
    const Color off = panelOf(2);
    EXPECT_NE(idle.a, off.a) << "a button that cannot be clicked looks different";

    // The joystick's knob rests in its centre, then follows a finger to the right.
    ASSERT_EQ(shapes().size(), 6u);
    EXPECT_EQ(shapes()[4].kind, Kind::ring);
    EXPECT_EQ(shapes()[5].rect.center(), (Vec2{100, 400}));

    ui.pointerDown({50, 25});
    ui.touchDown(7, {100, 400});
    ui.touchMoved(7, {150, 400});
    test.runFrames(1);
    ASSERT_TRUE(find<UiButton>("Buy").isPressed());
    EXPECT_NE(panelOf(0).r, idle.r) << "a held button lights up";
    const Vec2 knob = shapes()[5].rect.center();
    EXPECT_NEAR(knob.x, 150.0f, 1e-3f);
    EXPECT_NEAR(knob.y, 400.0f, 1e-3f);
}

TEST_F(ScreenShapes, AnImageWithASpriteShowsItsPictureTinted) {
    std::filesystem::create_directories(test.assetsDirectory() / "ui");
    ASSERT_FALSE(
        writePng(test.assetsDirectory() / "ui" / "icon.png", Image(3, 2, Rgba{1, 2, 3, 255})));
    loadObjects(placed("Icon", R"({"type": "UiImage", "fields": {"sprite": "ui/icon.png",
               "color": [1, 0.5, 0.5]}})",
                       R"("offsetMin": [0, 0], "offsetMax": [30, 20])"));
    const std::vector<ScreenShape> painted = shapes();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].kind, Kind::picture);
    ASSERT_TRUE(painted[0].picture);
    EXPECT_EQ(painted[0].picture->picture.width(), 3);
    EXPECT_FLOAT_EQ(painted[0].color.g, 0.5f);
}

}  // namespace
}  // namespace engine
