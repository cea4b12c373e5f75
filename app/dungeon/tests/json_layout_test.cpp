#include "app/dungeon/json_layout.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/dungeon/tests/small_layout.h"

namespace dungeon_tool {
namespace {

TEST(JsonLayout, ParametersSeedRoomsCorridorsThenWallsAndDoorways) {
    CollectedLayout layout = testing::smallLayout(true);
    layout.seed = 18446744073709551615ULL;  // must not lose digits on the way
    layout.walls->horizontalWalls.resize(2);
    layout.walls->verticalWalls.clear();

    EXPECT_EQ(renderJson(layout),
              R"({
  "parameters": {
    "dungeonWidth": 6,
    "dungeonLength": 3,
    "maxIterations": 15,
    "roomWidthMin": 12,
    "roomLengthMin": 12,
    "roomBottomCornerModifier": 0.1,
    "roomTopCornerMidifier": 0.9,
    "roomOffset": 1,
    "corridorWidth": 3
  },
  "seed": 18446744073709551615,
  "rooms": [
    {"bottomLeft": {"x": 0, "y": 0}, "topRight": {"x": 3, "y": 3}}
  ],
  "corridors": [
    {"bottomLeft": {"x": 3, "y": 1}, "topRight": {"x": 5, "y": 2}}
  ],
  "walls": {
    "horizontal": [
      {"x": 0, "z": 0},
      {"x": 1, "z": 0}
    ],
    "vertical": []
  },
  "doorways": {
    "horizontal": [],
    "vertical": [
      {"x": 3, "z": 1}
    ]
  }
}
)");
}

TEST(JsonLayout, GeneratedLayoutReadsBackCompletely) {
    LayoutParameters parameters;
    parameters.dungeonWidth = 300;
    parameters.dungeonLength = 200;
    parameters.maxIterations = 60;
    parameters.roomBottomCornerModifier = 0.25f;
    const CollectedLayout layout = collectLayout(parameters, 5, true);

    const nlohmann::json json = nlohmann::json::parse(renderJson(layout));

    EXPECT_EQ(json.at("parameters").at("roomBottomCornerModifier").get<float>(), 0.25f);
    EXPECT_EQ(json.at("parameters").at("dungeonLength").get<int>(), 200);
    EXPECT_EQ(json.at("seed").get<std::uint64_t>(), 5u);
    const auto floorsMatch = [](const nlohmann::json& list,
                                const std::vector<FloorRectangle>& floors) {
        std::vector<FloorRectangle> read;
        for (const auto& entry : list) {
            read.push_back({entry.at("bottomLeft").at("x"), entry.at("bottomLeft").at("y"),
                            entry.at("topRight").at("x"), entry.at("topRight").at("y")});
        }
        return read == floors;
    };
    EXPECT_TRUE(floorsMatch(json.at("rooms"), layout.rooms));
    EXPECT_TRUE(floorsMatch(json.at("corridors"), layout.corridors));
    const auto stepsMatch = [](const nlohmann::json& list,
                               const std::vector<level::GridPoint>& steps) {
        std::vector<level::GridPoint> read;
        for (const auto& entry : list) {
            read.push_back({entry.at("x"), entry.at("z")});
        }
        return read == steps;
    };
    EXPECT_TRUE(stepsMatch(json.at("walls").at("horizontal"), layout.walls->horizontalWalls));
    EXPECT_TRUE(stepsMatch(json.at("walls").at("vertical"), layout.walls->verticalWalls));
    EXPECT_TRUE(stepsMatch(json.at("doorways").at("horizontal"), layout.walls->horizontalDoorways));
    EXPECT_TRUE(stepsMatch(json.at("doorways").at("vertical"), layout.walls->verticalDoorways));
    EXPECT_FALSE(layout.walls->verticalDoorways.empty());
}

}  // namespace
}  // namespace dungeon_tool
