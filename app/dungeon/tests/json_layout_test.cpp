/*
 * Tests the JSON form of a layout from four sides. A small layout is compared with its exact text,
 * a generated one is parsed again and compared value by value, coordinates are tried at the limits
 * of their type, and the streamed form is compared with the string form. The parser and the
 * renderer are separate code, so the parsing test also shows that the text is well-formed JSON.
 */
#include "app/dungeon/json_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/serialization/data_document.h"
#include "app/dungeon/tests/small_layout.h"

namespace dungeon_tool {
namespace {

TEST(JsonLayout, ParametersSeedRoomsCorridorsThenWallsAndDoorways) {
    CollectedLayout layout = testing::smallLayout(true);
    // The largest 64-bit value; passed through a double it would come out as 18446744073709551616.
    layout.seed = 18446744073709551615ULL;  // must not lose digits on the way
    // Two steps are enough to show the comma between entries, and the cleared list shows that an
    // empty one is written as [] on a single line.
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
    // 0.25 has an exact binary form, so the value read back can be compared with plain equality.
    parameters.roomBottomCornerModifier = 0.25f;
    const CollectedLayout layout = collectLayout(parameters, 5, true);

    const auto document = engine::DataDocument::parse(renderJson(layout), "layout.json");
    ASSERT_TRUE(document.ok()) << document.error();
    const engine::DataNode json = document.value().root();
    const auto at = [](const engine::DataNode& node, std::string_view key) {
        const std::optional<engine::DataNode> member = node.member(key);
        EXPECT_TRUE(member.has_value()) << "missing " << key << " in " << node.describe();
        // A missing key has already been recorded as a failure; returning the node itself avoids
        // reading an empty optional and lets the test go on.
        return member.value_or(node);
    };
    const auto whole = [&](const engine::DataNode& node, std::string_view key) {
        return static_cast<std::int32_t>(at(node, key).integer());
    };

    EXPECT_EQ(at(at(json, "parameters"), "roomBottomCornerModifier").number(), 0.25);
    EXPECT_EQ(whole(at(json, "parameters"), "dungeonLength"), 200);
    EXPECT_EQ(at(json, "seed").integer(), 5);
    const auto floorsMatch = [&](const engine::DataNode& list,
                                 const std::vector<FloorRectangle>& floors) {
        std::vector<FloorRectangle> read;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const engine::DataNode entry = list.element(i);
            read.push_back({whole(at(entry, "bottomLeft"), "x"), whole(at(entry, "bottomLeft"), "y"),
                            whole(at(entry, "topRight"), "x"), whole(at(entry, "topRight"), "y")});
        }
        // Comparing whole vectors checks count, order and each coordinate at once.
        return read == floors;
    };
    EXPECT_TRUE(floorsMatch(at(json, "rooms"), layout.rooms));
    EXPECT_TRUE(floorsMatch(at(json, "corridors"), layout.corridors));
    const auto stepsMatch = [&](const engine::DataNode& list,
                                const std::vector<level::GridPoint>& steps) {
        std::vector<level::GridPoint> read;
        for (std::size_t i = 0; i < list.size(); ++i) {
            read.push_back({whole(list.element(i), "x"), whole(list.element(i), "z")});
        }
        return read == steps;
    };
    EXPECT_TRUE(stepsMatch(at(at(json, "walls"), "horizontal"), layout.walls->horizontalWalls));
    EXPECT_TRUE(stepsMatch(at(at(json, "walls"), "vertical"), layout.walls->verticalWalls));
    EXPECT_TRUE(stepsMatch(at(at(json, "doorways"), "horizontal"),
                           layout.walls->horizontalDoorways));
    EXPECT_TRUE(stepsMatch(at(at(json, "doorways"), "vertical"), layout.walls->verticalDoorways));
    // Guards the comparison above, which would also succeed for two empty lists.
    EXPECT_FALSE(layout.walls->verticalDoorways.empty());
}

TEST(JsonLayout, CoordinatesReadAsTheirDecimalText) {
    // Around every change in the number of digits, and the extremes a corridor can reach.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The minimum is the hard case for a digit writer, since negating it does not fit in 32 bits.
    // Numbers such as 1000 and 507 show whether inner and trailing zeros are kept.
    const std::int32_t values[] = {0,    1,  9,   10,     99,     100, 999, 1000,  9999, 10000,
                                   4000, 42, 507, 123456, 100000, -1,  -10, -9999, kMin, kMax};
    CollectedLayout layout = testing::smallLayout(false);
    layout.rooms.clear();
    for (const std::int32_t value : values) {
        // The same value fills all four fields, so each position in the line is tried with each
        // number.
        layout.rooms.push_back({value, value, value, value});
    }
    const std::string json = renderJson(layout);
    for (const std::int32_t value : values) {
        const std::string v = std::to_string(value);
        const std::string line = "{\"bottomLeft\": {\"x\": " + v + ", \"y\": " + v +
                                 "}, \"topRight\": {\"x\": " + v + ", \"y\": " + v + "}}";
        // The final entry has no comma after it. Comparing by value works only while the last
        // number occurs once in the list.
        const bool last = value == values[std::size(values) - 1];
        // The search includes the indentation and the line end, so a value with extra digits
        // cannot match by accident.
        EXPECT_NE(json.find("    " + line + (last ? "\n" : ",\n")), std::string::npos) << value;
    }
}

TEST(JsonLayout, StreamedTextIsTheSameBytes) {
    // Large enough for several pieces on the way out, and small ones of no piece at all.
    LayoutParameters large;
    large.dungeonWidth = 600;
    large.dungeonLength = 500;
    large.maxIterations = 5000;
    // The three layouts cover a long text, one without walls and a short one with walls.
    for (const CollectedLayout& layout :
         {collectLayout(large, 3, true), testing::smallLayout(false), testing::smallLayout(true)}) {
        std::ostringstream streamed;
        writeJson(layout, streamed);
        EXPECT_EQ(streamed.str(), renderJson(layout));
    }
    // Keeps the large case meaningful: if its text shrank to 262144 bytes or less, this fails
    // instead of quietly testing fewer pieces.
    EXPECT_GT(renderJson(collectLayout(large, 3, true)).size(), 4u * 64 * 1024);
}

}  // namespace
}  // namespace dungeon_tool
