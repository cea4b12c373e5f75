/*
 * Checks how PhysicsLayers turns layer names into numbers and masks and back, and which lists of
 * names it refuses. A name's place in the list is its layer number, and the built-in layers at 0
 * and 2 keep their names where the list leaves them blank.
 */
#include "platform/physics/physics_layers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(PhysicsLayers, BuiltInLayersAreNamedWithoutADescription) {
    const PhysicsLayers layers;
    EXPECT_EQ(layers.indexOf("Default"), 0);
    EXPECT_EQ(layers.indexOf("IgnoreRays"), PhysicsLayers::kIgnoreRaysLayer);
    EXPECT_EQ(layers.nameOf(5), "");
    EXPECT_EQ(layers.nameOf(-1), "");
    // Layers run from 0 to 31, so -1 and 32 lie just outside and give an empty name rather than a
    // failure.
    EXPECT_EQ(layers.nameOf(32), "");
}

TEST(PhysicsLayers, NamesFromADescriptionMapBothWays) {
    const std::vector<std::string> names{"", "TransparentFX", "", "Water", "Zombie", "Guard"};
    const auto layers = PhysicsLayers::fromNames(names);
    ASSERT_TRUE(layers.ok()) << layers.error();
    EXPECT_EQ(layers.value().nameOf(0), "Default");
    EXPECT_EQ(layers.value().nameOf(2), "IgnoreRays");
    EXPECT_EQ(layers.value().indexOf("Zombie"), 4);
    EXPECT_EQ(layers.value().nameOf(5), "Guard");
    EXPECT_FALSE(layers.value().indexOf("Player").has_value());
    // Unnamed layers read back as an empty name, yet looking that name up finds none of them.
    EXPECT_FALSE(layers.value().indexOf("").has_value());
}

TEST(PhysicsLayers, RefusesBadDescriptions) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        const char* messagePart;
    };
    const std::vector<Case> cases{
        {"too many", std::vector<std::string>(33, ""), "at most 32"},
        {"duplicate", {"", "Enemy", "", "Enemy"}, "\"Enemy\" is used for layers 1 and 3"},
        {"built-in name elsewhere", {"", "", "", "Default"}, "\"Default\" is used"},
        {"built-in renamed", {"Ground"}, "built-in layer \"Default\""},
    };
    for (const Case& c : cases) {
        const auto layers = PhysicsLayers::fromNames(c.names);
        ASSERT_FALSE(layers.ok()) << c.what;
        EXPECT_NE(layers.error().find(c.messagePart), std::string::npos)
            << c.what << ": " << layers.error();
    }
}

TEST(PhysicsLayers, MaskOfNamesAndUnknownName) {
    const auto layers =
        PhysicsLayers::fromNames(std::vector<std::string>{"", "", "", "Zombie", "Guard"});
    ASSERT_TRUE(layers.ok());
    const auto mask = layers.value().maskOf(std::vector<std::string>{"Guard", "Default", "Guard"});
    ASSERT_TRUE(mask.ok());
    // Guard is layer 4 and gives 16, Default is layer 0 and gives 1, so the mask is 17; naming
    // Guard twice changes nothing.
    EXPECT_EQ(mask.value().bits, (1u << 4) | 1u);
    EXPECT_TRUE(layers.value().maskOf({}).value().isEmpty());

    // One unknown name fails the whole mask, even though Zombie is known.
    const auto bad = layers.value().maskOf(std::vector<std::string>{"Zombie", "Ghost"});
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), "unknown physics layer \"Ghost\"");
}

}  // namespace
}  // namespace engine
