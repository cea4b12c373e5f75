#include "platform/serialization/data_document.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(DataDocument, NodesKnowTheirPathsKindsAndValues) {
    const auto parsed = DataDocument::parse(
        R"({"objects": [{"name": "A/B~C", "x": 3, "y": 2.5, "on": true, "none": null}]})",
        "scenes/test.json");
    ASSERT_TRUE(parsed) << parsed.error();
    const DataNode object = parsed.value().root().member("objects")->element(0);
    EXPECT_EQ(object.path(), "/objects/0");
    EXPECT_EQ(object.keys(), (std::vector<std::string>{"name", "x", "y", "on", "none"}));
    EXPECT_EQ(object.member("name")->text(), "A/B~C");
    EXPECT_EQ(object.member("x")->integer(), 3);
    EXPECT_TRUE(object.member("x")->isNumber());
    EXPECT_FALSE(object.member("y")->isInteger());
    EXPECT_DOUBLE_EQ(object.member("y")->number(), 2.5);
    EXPECT_TRUE(object.member("on")->boolean());
    EXPECT_TRUE(object.member("none")->isNull());
    EXPECT_FALSE(object.member("missing").has_value());
    EXPECT_EQ(object.member("x")->path(), "/objects/0/x");
}

TEST(DataDocument, DescribesValuesForErrorMessages) {
    const auto parsed = DataDocument::parse(
        R"([3, 2.5, "ten", [1, 2], {}, false, 18446744073709551615])", "t.json");
    ASSERT_TRUE(parsed);
    const DataNode list = parsed.value().root();
    EXPECT_EQ(list.element(0).describe(), "the whole number 3");
    EXPECT_EQ(list.element(1).describe(), "the number 2.5");
    EXPECT_EQ(list.element(2).describe(), "the string \"ten\"");
    EXPECT_EQ(list.element(3).describe(), "a list of 2 values");
    EXPECT_EQ(list.element(4).describe(), "an empty record");
    EXPECT_EQ(list.element(5).describe(), "false");
    // Too large for a signed 64-bit integer: offered as a number, never wrapped.
    EXPECT_EQ(list.element(6).kind(), DataKind::number);
}

TEST(DataDocument, RefusesMalformedTextWithLineAndColumn) {
    const auto parsed = DataDocument::parse("{\n  \"a\": 1,\n  \"b\" 2\n}", "scenes/bad.json");
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().find("scenes/bad.json: malformed JSON at line 3, column"),
              std::string::npos)
        << parsed.error();
}

TEST(DataDocument, RefusesNestingBeyondTheLimitAndMissingFiles) {
    const std::string deep(DataDocument::kMaxDepth + 10, '[');
    const auto parsed = DataDocument::parse(deep + std::string(deep.size(), ']'), "deep.json");
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().find("nested more than"), std::string::npos);

    const auto missing = DataDocument::read("/nonexistent/file.json", "scenes/none.json");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "scenes/none.json: the file cannot be read");
}

}  // namespace
}  // namespace engine
