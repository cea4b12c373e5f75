/*
 * Changes a small scene frame by frame and checks that one long-lived FramePlanner gives the very
 * plan that planFrame derives from nothing. Each test alters the fixture's scene through the kept
 * object references, then calls expectPlansAgree, which runs a frame, asks both planners and hands
 * the results to expectSamePlan. The kept planner must see the states one after the other, since a
 * stale value shows only once something it derived earlier has changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/frame_plan.h"
#include "platform/lights/light_components.h"
#include "platform/lights/point_light_source.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_components.h"
#include "platform/testing/test_engine.h"

namespace engine {
namespace {

constexpr Vec2 kPlannerScreen{1280, 720};

/// The plan a planner that keeps nothing between frames makes, which a planner that keeps
/// what it derived must match exactly, whatever happened in the scene in between.
void expectSamePlan(const FramePlan& kept, const FramePlan& fresh, const std::string& when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(kept.camera.has_value(), fresh.camera.has_value());
    EXPECT_EQ(kept.culledInstances, fresh.culledInstances);
    // Asserted, not just expected, because the loop indexes both plans by the kept one's count and
    // could run past the end of a shorter one. Batches and instances are matched by position, so
    // the same draws in another order count as a difference.
    ASSERT_EQ(kept.batches.size(), fresh.batches.size());
    for (std::size_t b = 0; b < kept.batches.size(); ++b) {
        const DrawBatch& one = kept.batches[b];
        const DrawBatch& other = fresh.batches[b];
        EXPECT_EQ(one.mesh, other.mesh);
        EXPECT_EQ(one.material, other.material);
        EXPECT_EQ(one.mirrored, other.mirrored);
        ASSERT_EQ(one.instances.size(), other.instances.size()) << "batch " << b;
        for (std::size_t i = 0; i < one.instances.size(); ++i) {
            EXPECT_EQ(one.instances[i].world.values, other.instances[i].world.values)
                << "batch " << b << " instance " << i;
            EXPECT_EQ(one.instances[i].lights, other.instances[i].lights);
        }
    }
}

/// Rows of wall pieces under a few parents, floors of their own mesh, lamps, and a camera that
/// looks over part of it from above, so that the view leaves whole cells of the grid out.
struct PlannerScene : testing::Test {
    // Declared first and so destroyed last: the references, the mesh pointer and the planner below
    // go while the engine still stands.
    TestEngine test;
    std::vector<ObjectRef> parents;
    std::vector<ObjectRef> pieces;
    std::shared_ptr<Mesh> ownMesh = std::make_shared<Mesh>();
    ObjectRef eye;
    FramePlanner planner;

    PlannerScene() {
        registerRenderComponents(test->components());
        registerLightComponents(test->components());
        test.writeAsset("meshes/block.json", R"({"primitive": "box"})");
        test.writeAsset("materials/wall.json", R"({"color": [0.5, 0.5, 0.5]})");
        ownMesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        ownMesh->setTriangles({0, 1, 2});
        for (int p = 0; p < 4; ++p) {
            parents.push_back(test.createObject("Row" + std::to_string(p),
                                                {0, 0, static_cast<float>(p) * 30.0f}));
            for (int i = 0; i < 60; ++i) {
                ObjectRef piece = test.createObject("Piece", {static_cast<float>(i) * 2.0f, 0, 0},
                                                    parents.back());
                // A few pieces in view share a mesh of their own, changed in place below.
                test.add<MeshHolder>(piece)->setMesh(p == 1 && i % 6 == 0 ? ownMesh : block());
                test.add<MeshRenderer>(piece)->setMaterial(
                    test->assets().load<Material>("materials/wall.json").value());
                pieces.push_back(piece);
            }
        }
        for (int l = 0; l < 6; ++l) {
            test.add<PointLightSource>(
                    test.createObject("Lamp", {static_cast<float>(l) * 20.0f, 3, 40}))
                ->range = 15;
        }
        eye = test.createObject("Eye", {40, 30, 40});
        eye->setRotation(Rotation::fromEuler({90, 0, 0}));
        test.add<Camera>(eye)->farClip = 200.0f;
        test.runFrames(1);
    }

    std::shared_ptr<const Mesh> block() {
        return test->assets().load<Mesh>("meshes/block.json").value().shared();
    }

    void expectPlansAgree(const std::string& when) {
        // The frame comes before both plans, and nothing may change between the two calls, or they
        // would describe different scenes.
        test.runFrames(1);
        const FramePlan kept = planner.plan(test.engine(), kPlannerScreen);
        expectSamePlan(kept, planFrame(test.engine(), kPlannerScreen), when);
    }
};

TEST_F(PlannerScene, APieceMovedIntoViewIsDrawnWhereItNowStands) {
    ObjectRef far = pieces.back();
    far->setPosition({500, 0, 500});
    expectPlansAgree("moved away");
    // The piece is out of view here, so this count includes it. At (40, 0, 40) it lies straight
    // below the eye, and as nothing else changes, exactly one fewer is culled.
    const std::size_t culled = planner.plan(test.engine(), kPlannerScreen).culledInstances;
    far->setPosition({40, 0, 40});
    expectPlansAgree("moved back into view");
    EXPECT_EQ(planner.plan(test.engine(), kPlannerScreen).culledInstances, culled - 1);
}

/// Every kind of change a scene goes through, at random, frame after frame: the kept plan must
/// match the fresh one each time.
TEST_F(PlannerScene, KeptPlansMatchFreshOnesThroughEveryKindOfChange) {
    std::mt19937 random(7);
    // The distribution includes both its ends, hence count - 1: pick(12) gives 0 to 11. The count
    // must be at least 1, as 0 would wrap to a huge upper end.
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const auto anywhere = [&] {
        return Vec3{std::uniform_real_distribution<float>(-20, 140)(random), 0,
                    std::uniform_real_distribution<float>(-20, 120)(random)};
    };
    // Destroyed pieces stay in the list and are passed over. The search ends because the scene
    // starts with 240 pieces and 60 steps destroy at most one each, so at least 180 are alive.
    const auto livePiece = [&]() -> ObjectRef {
        for (;;) {
            ObjectRef piece = pieces[pick(pieces.size())];
            if (piece.alive())
                return piece;
        }
    };
    expectPlansAgree("first frame");
    for (int step = 0; step < 60; ++step) {
        const std::size_t kind = pick(12);
        std::string what;
        switch (kind) {
            case 0:
                livePiece()->setPosition(anywhere());
                what = "a piece moved";
                break;
            case 1:
                // Turning a row moves its pieces without a call on any of them, so what was
                // derived for a piece also depends on its parent.
                parents[pick(parents.size())]->setLocalRotation(
                    Rotation::fromEuler({0, static_cast<float>(pick(360)), 0}));
                what = "a row turned";
                break;
            case 2:
                livePiece()->setParent(parents[pick(parents.size())]);
                what = "a piece put under another row";
                break;
            case 3:
                livePiece()->setActive(pick(2) == 0);
                what = "a piece switched on or off";
                break;
            case 4:
                livePiece()->findComponent<MeshRenderer>()->material().color =
                    Color::fromBytes(static_cast<std::uint8_t>(pick(256)), 10, 10);
                what = "a piece tinted";
                break;
            case 5: {
                ObjectRef piece = livePiece();
                Ref<MeshHolder> holder = piece->findComponent<MeshHolder>();
                // Case 9 may have taken this piece's holder away, so one is added if none is
                // found. No step removes a renderer, which is why case 4 needs no such check.
                if (holder.empty())
                    holder = test.add<MeshHolder>(piece);
                holder->setMesh(pick(2) == 0 ? block() : ownMesh);
                what = "a piece given another mesh";
                break;
            }
            case 6:
                // Both lengths are 1 to 40, never 0, so the triangle keeps an area while its
                // bounds change. The holders still point to the same Mesh, so comparing pointers
                // would not reveal this change.
                ownMesh->setVertices({{0, 0, 0},
                                      {static_cast<float>(pick(40) + 1), 0, 0},
                                      {0, static_cast<float>(pick(40) + 1), 1}});
                what = "a shared mesh changed in place";
                break;
            case 7:
                test->destroy(livePiece());
                what = "a piece destroyed";
                break;
            case 8: {
                ObjectRef copy = test->copy(*livePiece(), anywhere(), Rotation::identity(),
                                            parents[pick(parents.size())]);
                pieces.push_back(copy);
                what = "a piece copied";
                break;
            }
            case 9:
                test->destroy(livePiece()->findComponent<MeshHolder>());
                what = "a piece's mesh holder destroyed";
                break;
            case 10:
                eye->setPosition(anywhere() + Vec3{0, 15.0f + static_cast<float>(pick(40)), 0});
                what = "the eye moved";
                break;
            default:
                // Reached by kind 11 alone. A scale of -1 on one axis turns the row's pieces into
                // mirror images, which the plan's mirrored flag has to follow.
                parents[pick(parents.size())]->setLocalScale({pick(2) == 0 ? 1.0f : -1.0f, 1, 1});
                what = "a row mirrored or not";
                break;
        }
        expectPlansAgree("step " + std::to_string(step) + ": " + what);
        // An ASSERT inside a helper leaves only that helper, so the test has to stop itself here,
        // or later steps would bury the first mismatch.
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
}  // namespace engine
