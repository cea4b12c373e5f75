// The crowd writes fields of Detour's agents that Detour itself treats as its own. This
// fails as soon as an installed Detour lays its agents out otherwise than the version the
// adapter was written against, before a silently misplaced write can corrupt a crowd.
#include "platform/navigation/internal/detour_crowd_agent.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace engine::navigation_internal {
namespace {

// The expectations carry on after a mismatch, so one run lists each value in which the installed
// Detour differs from kWrittenAgainst, instead of stopping at the first.
TEST(DetourCrowdAgent, TheInstalledDetourLaysOutAgentsAsTheAdapterExpects) {
    constexpr DetourAgentLayout installed = installedDetourAgentLayout();
    EXPECT_EQ(installed.agentBytes, kWrittenAgainst.agentBytes);
    EXPECT_EQ(installed.corridorBytes, kWrittenAgainst.corridorBytes);
    EXPECT_EQ(installed.boundaryBytes, kWrittenAgainst.boundaryBytes);
    EXPECT_EQ(installed.paramsBytes, kWrittenAgainst.paramsBytes);
    EXPECT_EQ(installed.maxCorners, kWrittenAgainst.maxCorners);
    EXPECT_EQ(installed.maxNeighbours, kWrittenAgainst.maxNeighbours);
    EXPECT_EQ(installed.targetValidState, kWrittenAgainst.targetValidState);
    EXPECT_EQ(installed.walkingState, kWrittenAgainst.walkingState);
    // The fields written keep their types.
    static_assert(std::is_same_v<decltype(dtCrowdAgent::targetPos), float[3]>);
    // Sizes alone would miss a field that changed to another type of equal width, so the types are
    // compared too, at compile time. This one holds whether Detour is built with 32-bit or 64-bit
    // polygon references, because both sides name dtPolyRef.
    static_assert(std::is_same_v<decltype(dtCrowdAgent::targetRef), dtPolyRef>);
    static_assert(std::is_same_v<decltype(dtCrowdAgent::targetState), unsigned char>);
    static_assert(std::is_same_v<decltype(dtCrowdAgent::desiredSpeed), float>);
    static_assert(std::is_same_v<decltype(dtCrowdAgentParams::updateFlags), unsigned char>);
}

TEST(DetourCrowdAgent, HaltAndVelocityTouchOnlyTheMotion) {
    dtCrowdAgent agent{};
    agent.npos[0] = 4.0f;
    agent.desiredSpeed = 3.0f;
    const float velocity[3] = {1.0f, 0.0f, -2.0f};
    setVelocity(agent, velocity);
    EXPECT_EQ(agent.vel[2], -2.0f);
    // The agent starts zeroed, so these two are set by hand; otherwise the zero checks on them
    // after halt could pass without halt writing anything.
    agent.dvel[0] = agent.nvel[0] = 1.0f;
    halt(agent);
    for (const float* v : {agent.vel, agent.dvel, agent.nvel}) {
        EXPECT_EQ(v[0], 0.0f);
        EXPECT_EQ(v[2], 0.0f);
    }
    EXPECT_EQ(agent.desiredSpeed, 0.0f);
    // The position set at the start must survive both setVelocity and halt.
    EXPECT_EQ(agent.npos[0], 4.0f);

    const float target[3] = {7.0f, 0.5f, 9.0f};
    // No mesh exists in this test, so 42 refers to no polygon; only the storing of the reference
    // and the position is checked.
    retarget(agent, 42, target);
    EXPECT_EQ(agent.targetRef, 42u);
    EXPECT_EQ(agent.targetPos[1], 0.5f);
    setSteering(agent, DT_CROWD_ANTICIPATE_TURNS);
    EXPECT_EQ(agent.params.updateFlags, DT_CROWD_ANTICIPATE_TURNS);
}

TEST(DetourCrowdAgent, AgentsLieInOneArrayInIndexOrder) {
    dtCrowd* crowd = dtAllocCrowd();
    ASSERT_NE(crowd, nullptr);
    // A crowd has no agent array until init allocates one, so callers of agentsOf must expect null
    // before that.
    EXPECT_EQ(agentsOf(*crowd), nullptr);
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    // The crowd needs an initialised mesh for its queries, but no tile in it, so the smallest one
    // will do.
    params.tileWidth = params.tileHeight = 10.0f;
    params.maxTiles = 1;
    params.maxPolys = 1;
    ASSERT_TRUE(mesh != nullptr && dtStatusSucceed(mesh->init(&params)));
    ASSERT_TRUE(crowd->init(5, 1.0f, mesh));
    dtCrowdAgent* agents = agentsOf(*crowd);
    // The count is the capacity given to init, here 5, so unused slots are compared as well.
    for (int i = 0; i < crowd->getAgentCount(); ++i)
        EXPECT_EQ(agents + i, crowd->getEditableAgent(i));
    // The crowd's query refers to the mesh, so the crowd is freed first.
    dtFreeCrowd(crowd);
    dtFreeNavMesh(mesh);
}

}  // namespace
}  // namespace engine::navigation_internal
