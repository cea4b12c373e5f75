// Anchored rectangles: placement in the parent, nesting, scale about the pivot, screen size.
#include <gtest/gtest.h>

#include "platform/ui/screen_rect.h"
#include "platform/ui/tests/ui_fixture.h"
#include "platform/ui/ui_image.h"

namespace engine {
namespace {

// One row of the placement table: the anchors and offsets to set, and the rectangle they must
// give.
struct Placement {
    const char* what;
    UnitPoint anchorMin, anchorMax;
    Vec2 offsetMin, offsetMax;
    PixelRect expected;  // on the 1280 x 720 reference screen, worked out by hand
};

class Layout : public UiFixture {
  protected:
    // Adds a ScreenRect with default fields to a new object; without a parent the object sits at
    // the scene root and is laid out against the screen.
    Ref<ScreenRect> placed(const char* name, ObjectRef parent = {}) {
        return test.add<ScreenRect>(test.createObject(name, {}, parent));
    }
};

TEST_F(Layout, AnchorsAndOffsetsPlaceTheRectangleInTheScreen) {
    // The bottom strip, for example, has anchors at (0, 720) and (1280, 720); its offsets bring
    // the corners to (10, 660) and (1270, 710).
    const Placement cases[] = {
        {"defaults fill the screen", {0, 0}, {1, 1}, {}, {}, {{0, 0}, {1280, 720}}},
        {"fixed size about the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {-100, -20},
         {100, 20},
         {{540, 340}, {740, 380}}},
        {"strip along the bottom with margins",
         {0, 1},
         {1, 1},
         {10, -60},
         {-10, -10},
         {{10, 660}, {1270, 710}}},
        {"right half", {0.5f, 0}, {1, 1}, {}, {}, {{640, 0}, {1280, 720}}},
        {"crossing offsets give nothing", {0, 0}, {0, 0}, {50, 50}, {10, 10}, {{50, 50}, {50, 50}}},
    };
    for (const Placement& c : cases) {
        // Each case gets its own root object, so objects from earlier cases stay in the scene
        // without affecting the result.
        Ref<ScreenRect> rect = placed(c.what);
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->offsetMin = c.offsetMin;
        rect->offsetMax = c.offsetMax;
        EXPECT_EQ(ui.rectOf(rect->object()), c.expected) << c.what;
    }
}

TEST_F(Layout, ChildrenArePlacedInTheirParentsRectangle) {
    Ref<ScreenRect> panel = placed("Panel");
    // Both anchors fall on (1280, 0), so the offsets alone set the size: x from 1080 to 1280, y
    // from 0 to 100.
    panel->anchorMin = panel->anchorMax = {1, 0};  // top-right corner, 200 x 100
    panel->offsetMin = {-200, 0};
    panel->offsetMax = {0, 100};
    Ref<ScreenRect> lowerHalf = placed("LowerHalf", panel->objectRef());
    // The other fields keep their defaults, so the child runs from half the panel's height, y 50,
    // to its bottom-right corner.
    lowerHalf->anchorMin = {0, 0.5f};
    const ObjectRef plain = test.createObject("Plain", {}, lowerHalf->objectRef());

    EXPECT_EQ(ui.rectOf(lowerHalf->object()), (PixelRect{{1080, 50}, {1280, 100}}));
    EXPECT_EQ(ui.rectOf(*plain), (PixelRect{{1080, 50}, {1280, 100}}))
        << "no ScreenRect: fills the parent";
}

TEST_F(Layout, OffsetsScaleUniformlyBySmallerRatioToTheReferenceScreen) {
    Ref<ScreenRect> panel = placed("Panel");
    panel->anchorMin = panel->anchorMax = {1, 0};  // top-right corner, 200 x 100
    panel->offsetMin = {-200, 0};
    panel->offsetMax = {0, 100};
    Ref<ScreenRect> lowerHalf = placed("LowerHalf", panel->objectRef());
    lowerHalf->anchorMin = {0, 0.5f};
    struct Screen {
        Vec2 size;
        PixelRect panel;
    };
    // The smaller of the two ratios applies to both axes. On 640 x 1440 they are 0.5 and 2, so the
    // 200 x 100 panel becomes 100 x 50, still against the right edge at 640.
    const Screen screens[] = {
        {{2560, 1440}, {{2160, 0}, {2560, 200}}},  // twice the reference
        {{640, 360}, {{540, 0}, {640, 50}}},       // half
        {{2560, 720}, {{2360, 0}, {2560, 100}}},   // wider only: the height ratio, 1, holds
        {{640, 1440}, {{540, 0}, {640, 50}}},      // taller only: the width ratio, 0.5
    };
    for (const Screen& screen : screens) {
        // No frame runs after the resize: rectOf has to answer for the new size at once.
        test->setScreenSize(screen.size);
        EXPECT_EQ(ui.rectOf(panel->object()), screen.panel) << screen.size.x;
        // Anchors keep their place: the child is still the panel's lower half.
        const PixelRect half = ui.rectOf(lowerHalf->object());
        // The child has no offsets, so its top edge is the panel's middle on every screen,
        // whatever the interface scale.
        EXPECT_EQ(half.min.y, screen.panel.center().y) << screen.size.x;
        EXPECT_EQ(half.max, screen.panel.max) << screen.size.x;
    }
}

TEST_F(Layout, LocalScaleScalesAboutThePivot) {
    Ref<ScreenRect> bar = placed("Bar");
    bar->anchorMin = bar->anchorMax = {0, 0};
    bar->offsetMin = {100, 10};
    bar->offsetMax = {300, 30};
    bar->pivot = {0, 0.5f};
    // The pivot lies at x 100, so the width of 200 shrinks to 50 and the left edge stays put.
    bar->object().setLocalScale({0.25f, 1, 1});
    EXPECT_EQ(ui.rectOf(bar->object()), (PixelRect{{100, 10}, {150, 30}}))
        << "shrinks toward the left end";

    bar->pivot = {0.5f, 0.5f};
    // The pivot is now (200, 20). The left edge goes to 250 and the right edge to 150, which
    // layoutInParent swaps back into order; the height doubles from 20 to 40 about y 20.
    bar->object().setLocalScale({-0.5f, 2, 1});
    EXPECT_EQ(ui.rectOf(bar->object()), (PixelRect{{150, 0}, {250, 40}}))
        << "mirrored about the centre";

    // Without a ScreenRect the child fills its parent, and the rectangle it fills is the one after
    // the parent's scale.
    const ObjectRef child = test.createObject("Child", {}, bar->objectRef());
    EXPECT_EQ(ui.rectOf(*child), (PixelRect{{150, 0}, {250, 40}}))
        << "children sit in the scaled rectangle";
}

// Parents come before their children, siblings follow scene order, and components on one object
// keep their listed order. An inactive object takes its children out with it.
TEST_F(Layout, DrawListHoldsShowingElementsBottomFirst) {
    loadObjects(R"(
        {"name": "Back", "components": [{"type": "UiImage"}],
         "children": [{"name": "BackLabel", "components": [{"type": "UiLabel"}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "UiImage"}],
         "children": [{"name": "UnderHidden", "components": [{"type": "UiLabel"}]}]},
        {"name": "Off", "components": [{"type": "UiImage", "enabled": false}]},
        {"name": "Front", "components": [{"type": "UiImage"}, {"type": "UiLabel"}]})");
    std::vector<std::string> order;
    // Object and type name together tell apart the two elements that sit on Front.
    for (const UiDrawItem& item : ui.drawList()) {
        order.push_back(item.element->object().name() + " " + item.element->type().name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Back UiImage", "BackLabel UiLabel", "Front UiImage",
                                               "Front UiLabel"}));
}

}  // namespace
}  // namespace engine
