// Scene and template files: what they build, and what they refuse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/operation_call.h"
#include "platform/testing/test_engine.h"

namespace engine {
namespace {

using testing::HasSubstr;

// Runs JSON scenes and templates through the loader of a test engine and checks the objects that
// come out or the error text that comes back. Two small components serve as targets: each
// describes its fields to a TypeBuilder, the fixture registers it under the name that files use,
// and the loader then fills the fields from the JSON. One test reads back a full scene, two read
// errors, and the last copies a loaded template. A type must be registered before a scene that
// names it is loaded, so the fixture's constructor does this ahead of each test body.
struct Health : Component {
    float maxHitPoint = 150.0f;
    // No test passes -1, so any other value shows that LoadLevel ran and with which argument.
    std::int32_t loaded = -1;
    void LoadLevel(std::int32_t sceneIndex) { loaded = sceneIndex; }
    static void describe(TypeBuilder<Health>& type) {
        type.field("maxHitPoint", &Health::maxHitPoint).operation("LoadLevel", &Health::LoadLevel);
    }
};

/// Tuning fields of every built-in kind.
struct Builder : Component {
    enum class WanderType { Random = 0, Waypoint = 1 };
    std::int32_t dungeonWidth = 0;
    float roomBottomCornerModifier = 0.0f;
    bool isdamaging = false;
    std::string label;
    Vec2 corner;
    Vec3 offset;
    IntVec2 cell;
    IntVec3 wall;
    Rotation facing;
    std::vector<IntVec3> doors;
    std::vector<ObjectRef> waypoints;
    // Written in a file as a path of object names joined by slashes, such as "Player/Camera"; the
    // loader turns it into a reference to that object.
    ObjectRef fpsc;
    // The file gives just the path of an object, and the loader looks up the Health component on
    // it. An object without one is an error.
    Ref<Health> health;
    TemplateRef wallVertical;
    OperationCall onClick;
    WanderType wanderType = WanderType::Random;

    // The names given here are the keys allowed under "fields" in a file; any other key there is
    // refused. Renaming one means changing the JSON and the expected errors below too.
    static void describe(TypeBuilder<Builder>& type) {
        type.field("dungeonWidth", &Builder::dungeonWidth)
            .field("roomBottomCornerModifier", &Builder::roomBottomCornerModifier)
            .field("isdamaging", &Builder::isdamaging)
            .field("label", &Builder::label)
            .field("corner", &Builder::corner)
            .field("offset", &Builder::offset)
            .field("cell", &Builder::cell)
            .field("wall", &Builder::wall)
            .field("facing", &Builder::facing)
            .field("doors", &Builder::doors)
            .field("waypoints", &Builder::waypoints)
            .field("fpsc", &Builder::fpsc)
            .field("health", &Builder::health)
            .field("wallVertical", &Builder::wallVertical)
            .field("onClick", &Builder::onClick)
            .enumField("wanderType", &Builder::wanderType,
                       {{"Random", WanderType::Random}, {"Waypoint", WanderType::Waypoint}});
    }
};

struct SceneFiles : testing::Test {
    TestEngine test;
    SceneFiles() {
        // Files know Health as "HealthBar" and Builder as "DungeonCreator". Expected errors use
        // the registered name where a file's type is meant, yet say "Health" for a Ref<Health>
        // that finds no such component.
        test.registerType<Health>("HealthBar").registerType<Builder>("DungeonCreator");
        // Its maxHitPoint of 5 differs from both the default 150 and the 100 set on the scene's
        // Player, so a mix-up between template and scene objects would show.
        test.writeAsset("templates/wall.json", R"({"object": {"name": "Wall", "tag": "Wall",
            "components": [{"type": "HealthBar", "fields": {"maxHitPoint": 5}}],
            "children": [{"name": "Brick", "position": [0, 1, 0]}]}})");
    }
    /// A scene with one DungeonCreator whose fields are `fields` (JSON text).
    std::string builderScene(const std::string& fields) {
        return R"({"objects": [
            {"name": "Player", "tag": "Player", "components": [{"type": "HealthBar"}]},
            {"name": "Level", "components": [{"type": "DungeonCreator", "fields": )" +
               fields + "}]}]}";
    }
};

TEST_F(SceneFiles, BuildsObjectsHierarchyPlacementAndFieldsOfEveryKind) {
    // The field values differ from Builder's defaults, so a field that the loader skipped would
    // fail its check. Level's references lead to objects listed earlier in the file.
    const auto loaded = test.loadSceneText(R"({"objects": [
        {"name": "Player", "tag": "Player", "layer": 8, "position": [1, 2, 3],
         "components": [{"type": "HealthBar", "fields": {"maxHitPoint": 100}}],
         "children": [{"name": "Camera", "rotation": [0, 90, 0], "scale": 2}]},
        {"name": "Waypoints", "active": false, "children": [{"name": "A"}, {"name": "B"}]},
        {"name": "Level", "components": [{"type": "DungeonCreator", "enabled": false, "fields": {
            "dungeonWidth": 120, "roomBottomCornerModifier": 0.25, "isdamaging": true,
            "label": "north", "corner": [1.5, 2], "offset": [0, 0.5, 0], "cell": [3, -4],
            "wall": [1, 0, 7], "facing": [0, 180, 0], "doors": [[1, 0, 2], [3, 0, 4]],
            "waypoints": ["Waypoints/A", "Waypoints/B"], "fpsc": "Player/Camera",
            "health": "Player", "wallVertical": "templates/wall.json", "wanderType": "Waypoint",
            "onClick": {"object": "Player", "component": "HealthBar", "operation": "LoadLevel", "argument": 4}}}]}
    ]})");
    ASSERT_TRUE(loaded) << loaded.error();

    ObjectRef player = test->findObject("Player");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), 8);
    EXPECT_EQ(player->position(), Vec3(1, 2, 3));
    ObjectRef camera = player->findChild("Camera");
    // A single number for "scale" applies to all three axes.
    EXPECT_EQ(camera->localScale(), Vec3(2, 2, 2));
    EXPECT_NEAR(camera->rotation().toEuler().y, 90.0f, 1e-3f);
    // A carries no "active" key of its own; it is inactive through its parent Waypoints. Lookup by
    // name still finds it.
    EXPECT_FALSE(test->findObject("A")->activeInHierarchy());

    Builder& level = test->findObject("Level")->findComponent<Builder>().get();
    EXPECT_FALSE(level.enabled());
    EXPECT_EQ(level.dungeonWidth, 120);
    EXPECT_FLOAT_EQ(level.roomBottomCornerModifier, 0.25f);
    EXPECT_TRUE(level.isdamaging);
    EXPECT_EQ(level.label, "north");
    EXPECT_EQ(level.corner, Vec2(1.5f, 2));
    EXPECT_EQ(level.offset, Vec3(0, 0.5f, 0));
    EXPECT_EQ(level.cell, IntVec2(3, -4));
    EXPECT_EQ(level.wall, IntVec3(1, 0, 7));
    EXPECT_NEAR(level.facing.toEuler().y, 180.0f, 1e-3f);
    EXPECT_EQ(level.doors, (std::vector<IntVec3>{{1, 0, 2}, {3, 0, 4}}));
    EXPECT_EQ(level.waypoints,
              (std::vector<ObjectRef>{test->findObject("A"), test->findObject("B")}));
    EXPECT_EQ(level.fpsc, camera);
    // 100 is the value set on Player in this scene, which shows that the reference reached that
    // component.
    EXPECT_FLOAT_EQ(level.health->maxHitPoint, 100.0f);
    EXPECT_EQ(level.wallVertical->root().name(), "Wall");
    EXPECT_EQ(level.wanderType, Builder::WanderType::Waypoint);
    // Invoking finds HealthBar on Player and passes the stored argument 4 to LoadLevel, so loaded
    // goes from -1 to 4. It works although the Level component holding the call is disabled.
    EXPECT_TRUE(level.onClick.invoke(test.engine()));
    EXPECT_EQ(level.health->loaded, 4);
}

TEST_F(SceneFiles, RefusesABadFileWithOneClearErrorAndLoadsNothingOfIt) {
    // The folder must exist first, because create_symlink does not create missing parents.
    std::filesystem::create_directories(test.assetsDirectory() / "materials");
    std::filesystem::create_symlink("/etc/hostname",
                                    test.assetsDirectory() / "materials/escape.json");
    std::filesystem::create_directories(test.assetsDirectory() / "templates/folder.json");
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // The loader has to recognise the file's kind beforehand, or the test would hang.
    mkfifo((test.assetsDirectory() / "templates/pipe.json").c_str(), 0600);
    // The link's relative target is resolved from its own folder, so it points at itself and the
    // system gives up following it.
    std::filesystem::create_symlink("loop.json", test.assetsDirectory() / "templates/loop.json");
    // This scene is the one that must survive the failed loads below.
    ASSERT_TRUE(test.loadSceneText(R"({"objects": [{"name": "Before"}]})"));

    struct Case {
        std::string scene;
        // A part of the message that must appear, not the whole of it; many cases leave out the
        // file name or the start of the path.
        std::string error;
    };
    // Each scene holds one mistake, so the error can be matched to it. The numbers sit beyond real
    // limits: 3000000000 is a valid JSON number but exceeds the int32 maximum of 2147483647, so
    // the field refuses it. 1e309 exceeds even a double, about 1.8e308, so it is reported by line
    // and column instead of by field path.
    const std::vector<Case> cases = {
        {"{\"objects\": [\n{\"name\": \"A\",}\n]}",
         "scenes/test.json: malformed JSON at line 2, column"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Ghost"}]}]})",
         "scenes/test.json: /objects/0/components/0/type: unknown component type \"Ghost\""},
        {builderScene(R"({"dungeonWidht": 3})"),
         "/objects/1/components/0/fields/dungeonWidht: unknown field \"dungeonWidht\" of "
         "DungeonCreator"},
        {builderScene(R"({"dungeonWidth": "ten"})"),
         "/objects/1/components/0/fields/dungeonWidth: expected a whole number (int32), found the "
         "string \"ten\""},
        {builderScene(R"({"dungeonWidth": 2.5})"),
         "expected a whole number (int32), found the number 2.5"},
        {builderScene(R"({"dungeonWidth": 3000000000})"), "expected a whole number (int32)"},
        {builderScene(R"({"offset": [1, 2]})"),
         "fields/offset: expected [x, y, z] (Vec3), found a list of 2 values"},
        {builderScene(R"({"doors": [[1, 0, 2], [1, 0]]})"),
         "fields/doors/1: expected [x, y, z] of whole numbers"},
        {builderScene(R"({"wanderType": "Sideways"})"), "expected one of \"Random\" \"Waypoint\""},
        {builderScene(R"({"fpsc": "Player/Nose"})"),
         "fields/fpsc: no object \"Nose\" under \"Player\""},
        {builderScene(R"({"health": "Level"})"),
         "fields/health: the object \"Level\" has no Health component"},
        {builderScene(R"({"wallVertical": "templates/missing.json"})"),
         "missing asset \"templates/missing.json\""},
        {builderScene(R"({"wallVertical": "templates/folder.json"})"),
         "the asset \"templates/folder.json\" is a folder, not a file"},
        {builderScene(R"({"wallVertical": "templates/pipe.json"})"),
         "the asset \"templates/pipe.json\" is a named pipe, not a file"},
        {builderScene(R"({"wallVertical": "templates/loop.json"})"),
         "the asset \"templates/loop.json\" cannot be read: Too many levels of symbolic links"},
        {builderScene(R"({"dungeonWidth": 1e309})"),
         "scenes/test.json: at line 3, column 100: the number 1e309 is too large"},
        {builderScene(R"({"wallVertical": "../secret.json"})"),
         "\"../secret.json\" leaves the assets folder"},
        {builderScene(R"({"wallVertical": "/etc/passwd"})"), "\"/etc/passwd\" is absolute"},
        {builderScene(R"({"wallVertical": "materials/escape.json"})"),
         "leads outside the assets folder through a symbolic link"},
        {R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
         "/objects/0/positon: unknown key"},
        {R"({"objects": [{"name": "A", "layer": 40}]})",
         "/objects/0/layer: expected a layer from 0 to 31"},
        {R"({"objects": [{"name": "A"}, {"name": "A"}, {"name": "L", "components": [{"type": "DungeonCreator", "fields": {"fpsc": "A"}}]}]})",
         "the path \"A\" is ambiguous: 2 objects named \"A\""},
        {R"({"scenes": []})", "/scenes: unknown key"},
        {builderScene(R"({"onClick": {"object": "Player", "operation": "Nope"}})"),
         "fields/onClick/operation: unknown operation \"Nope\" for any component of \"Player\""},
        {builderScene(R"({"onClick": {"object": "Player", "operation": "LoadLevel"}})"),
         "fields/onClick: the operation \"LoadLevel\" takes a whole number \"argument\""},
        {builderScene(
             R"({"onClick": {"object": "Player", "component": "DungeonCreator", "operation": "LoadLevel", "argument": 1}})"),
         "unknown operation \"LoadLevel\" for the DungeonCreator of \"Player\""},
    };
    for (const Case& c : cases) {
        // The same file is overwritten for each case, so each load must read the new text and not
        // reuse an earlier result.
        test.writeAsset("scenes/test.json", c.scene);
        const auto loaded = test->scenes().loadFileNow("scenes/test.json");
        ASSERT_FALSE(loaded) << c.scene;
        EXPECT_THAT(loaded.error(), HasSubstr(c.error)) << c.scene;
        EXPECT_TRUE(test->findObject("Before")) << "the old scene must stay: " << c.scene;
        // In the builderScene cases Player and the Level object itself are well formed and only a
        // field is wrong, so this catches a loader that adds objects before the whole file has
        // been accepted.
        EXPECT_TRUE(test->findObject("Level").empty()) << c.scene;
    }
}

TEST_F(SceneFiles, ABadTemplateIsReportedWithItsOwnFileAndWhereItIsUsed) {
    // The mistake is a boolean where a float belongs; it is not converted to 1.
    test.writeAsset(
        "templates/broken.json",
        R"({"object": {"name": "W", "components": [{"type": "HealthBar", "fields": {"maxHitPoint": true}}]}})");
    const auto loaded =
        test.loadSceneText(builderScene(R"({"wallVertical": "templates/broken.json"})"));
    ASSERT_FALSE(loaded);
    // The message chains two locations: first the field in the scene that uses the template, then
    // the template file and the path inside it.
    EXPECT_THAT(loaded.error(),
                HasSubstr("scenes/test.json: /objects/1/components/0/fields/wallVertical: "
                          "templates/broken.json: /object/components/0/fields/maxHitPoint: "
                          "expected a number (float), found true"));
    // The template names itself in one of its own fields, so loading it needs itself first. The
    // loader must notice this, or it would recurse without end.
    test.writeAsset(
        "templates/loop.json",
        R"({"object": {"name": "L", "components": [{"type": "DungeonCreator", "fields": {"wallVertical": "templates/loop.json"}}]}})");
    const auto looped =
        test.loadSceneText(builderScene(R"({"wallVertical": "templates/loop.json"})"));
    ASSERT_FALSE(looped);
    EXPECT_THAT(looped.error(), HasSubstr("template \"templates/loop.json\" refers to itself"));
}

TEST_F(SceneFiles, CopiesOfATemplateArePlacedAndReferencesInsideThemPointAtTheCopy) {
    // Paths inside a template start at its root's own name, so "Guard/Eyes" is the child and
    // "Guard" the root.
    test.writeAsset("templates/guard.json", R"({"object": {"name": "Guard", "scale": 2,
        "components": [{"type": "HealthBar"},
                       {"type": "DungeonCreator", "fields": {"fpsc": "Guard/Eyes", "health": "Guard",
                                                             "waypoints": ["Guard"]}}],
        "children": [{"name": "Eyes", "position": [0, 1.5, 0]}]}})");
    ASSERT_TRUE(
        test.loadSceneText(R"({"objects": [{"name": "Outside", "position": [0, 0, 10]}]})"));
    auto guard = test->assets().load<ObjectTemplate>("templates/guard.json");
    ASSERT_TRUE(guard) << guard.error();

    ObjectRef parent = test->findObject("Outside");
    // The position is in world space even though a parent is given: Outside stands at z = 10, yet
    // the copy must end up at z = 0, not 10.
    ObjectRef first =
        test->copy(guard.value(), {3, 0, 0}, Rotation::angleAxis(90, Vec3::up()), parent);
    ObjectRef second = test->copy(guard.value(), {-3, 0, 0}, Rotation::identity());
    EXPECT_EQ(first->parent(), parent);
    EXPECT_NEAR(first->position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(first->position().z, 0.0f, 1e-5f);
    EXPECT_EQ(first->localScale(), Vec3(2, 2, 2));
    ASSERT_EQ(first->childCount(), 1u);
    EXPECT_NEAR(first->child(0)->position().y, 3.0f, 1e-5f);  // 1.5 scaled by 2

    Builder& copy = first->findComponent<Builder>().get();
    // Copying a field first assigns the template's value, which refers to the template's own
    // objects, and then remaps it to the matching object of the copy. The checks cover a plain
    // reference, a component reference and a list.
    EXPECT_EQ(copy.fpsc, first->child(0));
    EXPECT_EQ(copy.health, first->findComponent<Health>());
    EXPECT_EQ(copy.waypoints, std::vector<ObjectRef>{first});
    // Two copies of one template must not share their inner references.
    EXPECT_NE(second->findComponent<Builder>()->fpsc, copy.fpsc);

    // Copying alone does not start a component; that happens when a frame runs.
    EXPECT_FALSE(copy.started());
    test.runFrames(1);
    EXPECT_TRUE(copy.started());
    // An empty template reference throws instead of giving back an empty object.
    EXPECT_THROW(test->copy(TemplateRef(), {}, {}), MissingReferenceError);
}

}  // namespace
}  // namespace engine
