/*
 * Tests the mesh checks, the sharing and copying of materials, the errors for bad material files,
 * and lines and cameras. The mesh test needs no engine; the others run on the RenderScene fixture,
 * which registers the render components so that scenes can name them. Material tests write their
 * files through the test engine first and then load them by path, directly or through a scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_components.h"
#include "platform/testing/test_engine.h"

namespace engine {
namespace {

using testing::HasSubstr;

// Fills a floor of two triangles in the order the setters need, then offers each setter data that
// does not fit.
TEST(Mesh, KeepsConsistentDataAndRefusesWhatDoesNotFit) {
    Mesh floor;
    floor.setVertices({{0, 0, 4}, {3, 0, 4}, {0, 0, 0}, {3, 0, 0}});
    floor.setTextureCoordinates({{0, 4}, {3, 4}, {0, 0}, {3, 0}});
    floor.setTriangles({0, 1, 2, 2, 1, 3});
    EXPECT_EQ(floor.triangleCount(), 2u);
    // The corners span x 0 to 3 and z 0 to 4 at height 0, so the box is flat.
    EXPECT_EQ(floor.bounds(), (Bounds{{0, 0, 0}, {3, 0, 4}}));

    // The mesh has vertices 0 to 3, so two indices make no whole triangle, 4 is one past the last
    // vertex and -1 lies before the first. One coordinate cannot serve four vertices either.
    EXPECT_THROW(floor.setTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(floor.setTriangles({0, 1, 4}), std::invalid_argument);
    EXPECT_THROW(floor.setTriangles({0, 1, -1}), std::invalid_argument);
    EXPECT_THROW(floor.setTextureCoordinates({{0, 0}}), std::invalid_argument);
    EXPECT_THROW(floor.setVertices({{0, 0, 0}}), std::invalid_argument);  // triangles use 0..3
    // Six indices are the two triangles set at the start.
    EXPECT_EQ(floor.triangles().size(), 6u);  // refused changes leave the mesh as it was
}

// Registration happens in the constructor, before a test body can load a scene that uses the
// component names.
struct RenderScene : testing::Test {
    TestEngine test;
    RenderScene() { registerRenderComponents(test->components()); }
};

TEST_F(RenderScene, RenderersCopyTheirMaterialSoTintingOneLeavesTheOthers) {
    // The file has to exist because loading a material looks its texture path up; the content does
    // not matter, as only the path is kept.
    test.writeAsset("textures/stone.png", "not read yet");
    test.writeAsset(
        "materials/floor.json",
        R"({"color": [0.5, 0.25, 1], "texture": "textures/stone.png", "worldSize": 2, "emission": 0.5})");
    ASSERT_TRUE(test.loadSceneText(R"({"objects": [
        {"name": "A", "components": [{"type": "MeshHolder"}, {"type": "MeshRenderer", "fields": {"material": "materials/floor.json"}}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "fields": {"material": "materials/floor.json"}}]}]})"));
    MeshRenderer& a = test->findObject("A")->findComponent<MeshRenderer>().get();
    MeshRenderer& b = test->findObject("B")->findComponent<MeshRenderer>().get();
    // The file gives three channels, so the alpha of 1 expected here is the default.
    EXPECT_EQ(a.material().color, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_EQ(a.material().texture, "textures/stone.png");
    EXPECT_EQ(a.material().worldSize, 2.0f);
    EXPECT_EQ(a.material().emission, 0.5f);
    // Changes A after both renderers were loaded from the same file; B must still show the file's
    // colour, which it reads for the first time below.
    a.material().color = Color::fromBytes(255, 0, 4);
    EXPECT_EQ(b.material().color, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(a.material().color.b, 4.0f / 255.0f);
    // A's MeshHolder names no file and was given no mesh, so there is nothing to return.
    EXPECT_THROW(test->findObject("A")->findComponent<MeshHolder>()->mesh(), MissingReferenceError);
    EXPECT_THROW(b.setMaterial(AssetRef<Material>()), MissingReferenceError);
}

// Compares addresses as well as values, because an accidental copy would have equal values and go
// unnoticed.
TEST_F(RenderScene, ReadingAMaterialShowsItsValuesWithoutACopy) {
    test.writeAsset("materials/floor.json", R"({"color": [0.5, 0.25, 1]})");
    ASSERT_TRUE(test.loadSceneText(R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "fields": {"material": "materials/floor.json"}}]},
        {"name": "Bare", "components": [{"type": "MeshRenderer"}]}]})"));
    MeshRenderer& a = test->findObject("A")->findComponent<MeshRenderer>().get();
    // Loading the same path again has to yield the object the renderer refers to, or the address
    // check below could not hold.
    const Material& file = test->assets().load<Material>("materials/floor.json").value().get();
    EXPECT_EQ(&a.shownMaterial(), &file);  // the file's own values, not a copy of them
    // This call makes A's own copy. From here shownMaterial() has to follow the copy, while the
    // file's material keeps its colour.
    a.material().color = Color::fromBytes(0, 255, 0);
    EXPECT_EQ(a.shownMaterial().color, Color::fromBytes(0, 255, 0));
    EXPECT_EQ(file.color, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
    // Without a file or a copy, the defaults of Material are shown.
    EXPECT_EQ(test->findObject("Bare")->findComponent<MeshRenderer>()->shownMaterial().color,
              Material{}.color);
}

TEST_F(RenderScene, BadMaterialFilesAreRefusedWithTheirPlace) {
    // Each error names the place inside the file. In the first case only the channel 2 is out of
    // range, so the place is /color/0; in the second the whole value has the wrong form, so it is
    // /color. The expected texts are parts of the message, not all of it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"color": [2, 0, 0]})",
         "materials/bad.json: /color/0: expected a colour channel from 0 to 1"},
        {R"({"color": "red"})", "/color: expected [r, g, b] or [r, g, b, a]"},
        {R"({"texture": "textures/none.png"})", "/texture: missing asset \"textures/none.png\""},
        {R"({"shine": 1})", "/shine: unknown key"},
        {R"({"worldSize": -1})", "/worldSize: expected a number from 0 to 1000000"},
        {R"({"emission": "bright"})", "/emission: expected a number from 0 to 1000000"},
    };
    for (const auto& [text, error] : cases) {
        test.writeAsset("materials/bad.json", text);
        // All cases reuse one path, so the library is cleared to make each load read the text just
        // written.
        test->assets().clear();
        auto loaded = test->assets().load<Material>("materials/bad.json");
        ASSERT_FALSE(loaded) << text;
        EXPECT_THAT(loaded.error(), HasSubstr(error));
    }
}

// Covers the valid and the first invalid point index of a line, then the choice of the main
// camera, then the rays of a turned camera.
TEST_F(RenderScene, LinesHaveTwoPointsAndTheMainCameraIsTheOneOnTop) {
    Ref<LineRenderer> rope = test.createObject("Rope")->addComponent<LineRenderer>();
    rope->setPoint(1, {0, 5, 0});
    EXPECT_EQ(rope->point(1), Vec3(0, 5, 0));
    EXPECT_THROW(rope->setPoint(2, {}), std::out_of_range);

    ObjectRef regular = test.createObject("regulairCam", {0, 1, 0});
    ObjectRef parkour = test.createObject("parkourCam");
    Ref<Camera> regularCamera = regular->addComponent<Camera>();
    Ref<Camera> parkourCamera = parkour->addComponent<Camera>();
    // The other camera keeps the default 0, so this one wins with 1. The orders are then swapped,
    // which shows that the choice follows the draw order and not the order of creation.
    regularCamera->drawOrder = 1;
    EXPECT_EQ(Camera::main(test.engine()), regularCamera);
    regularCamera->drawOrder = 0;
    parkourCamera->drawOrder = 1;
    EXPECT_EQ(Camera::main(test.engine()), parkourCamera);

    // The centre of the screen looks straight ahead; the top edge at half the field of view up.
    regular->setRotation(Rotation::angleAxis(90, Vec3::up()));
    // Pixel (400, 300) maps to (0, 0), the forward direction, which the quarter turn about the up
    // axis has brought to +x. The ray starts at the object's position, one unit up.
    const CameraRay centre = regularCamera->rayThroughScreenPoint({400, 300}, {800, 600});
    EXPECT_NEAR(centre.direction.x, 1.0f, 1e-5f);
    EXPECT_EQ(centre.origin, Vec3(0, 1, 0));
    // Pixel y 0 maps to 1, so the local direction is (0, 0.577, 1) before it is normalised and its
    // y is 0.5 afterwards. The arcsine of that is 30 degrees, half the default field of view of
    // 60; the turn about the up axis does not change y.
    const CameraRay top = regularCamera->rayThroughScreenPoint({400, 0}, {800, 600});
    EXPECT_NEAR(std::asin(top.direction.y) * 180.0f / 3.14159265f, 30.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
