/*
 * Checks the text names of Key and InputAxis values: each name parses back to the value it came
 * from, chosen names map to the expected keys, and unknown names fail with a useful message. The
 * loops turn every index below the count into an enumerator, so a key added without a name that
 * parses makes them fail.
 */
#include "platform/input/key.h"
#include "platform/input/input_axis.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(Key, EveryNameParsesBackToItsCode) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const auto code = static_cast<Key>(i);
        Outcome<Key> parsed = parseKeyName(keyName(code));
        // Stops at the first failure, because the next line reads the parsed value, which a failed
        // outcome doesn't have.
        ASSERT_TRUE(parsed) << parsed.error();
        EXPECT_EQ(parsed.value(), code) << keyName(code);
    }
}

TEST(Key, SceneFileNamesMapToTheirKeys) {
    // Written out by hand, since the round trip above would still pass if a name and its parser
    // changed together.
    const std::pair<const char*, Key> cases[] = {
        {"A", Key::A},           {"Z", Key::Z},
        {"0", Key::Digit0},      {"9", Key::Digit9},
        {"Space", Key::Space},   {"LeftShift", Key::LeftShift},
        {"Escape", Key::Escape}, {"UpArrow", Key::UpArrow},
        {"F1", Key::F1},         {"F12", Key::F12},
        {"Mouse0", Key::Mouse0}, {"Mouse1", Key::Mouse1},
    };
    for (const auto& [name, code] : cases) {
        Outcome<Key> parsed = parseKeyName(name);
        ASSERT_TRUE(parsed) << name;
        EXPECT_EQ(parsed.value(), code) << name;
    }
}

TEST(Key, UnknownNamesFailWithAHelpfulMessage) {
    // Near misses get a suggestion, but are never accepted: "e" is not E, and the leading space in
    // " E" is not trimmed. "F13" lies just past the last function key.
    const std::pair<const char*, const char*> cases[] = {
        {"e", "did you mean \"E\""}, {"leftshift", "did you mean \"LeftShift\""},
        {"Jump", "expected A-Z"},    {"", "unknown key name \"\""},
        {"F13", "F1-F12"},           {" E", "unknown key name \" E\""},
    };
    for (const auto& [name, expected] : cases) {
        Outcome<Key> parsed = parseKeyName(name);
        ASSERT_FALSE(parsed) << name;
        EXPECT_THAT(parsed.error(), HasSubstr(expected));
    }
}

TEST(InputAxisName, NamesRoundTripAndUnknownNamesFail) {
    for (std::size_t i = 0; i < kInputAxisCount; ++i) {
        const auto axis = static_cast<InputAxis>(i);
        Outcome<InputAxis> parsed = parseAxisName(axisName(axis));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed.value(), axis);
    }
    EXPECT_EQ(axisName(InputAxis::MouseX), "Mouse X");
    Outcome<InputAxis> unknown = parseAxisName("vertical");
    // Axis names are case-sensitive as well; the message has to contain the correct "Vertical".
    ASSERT_FALSE(unknown);
    EXPECT_THAT(unknown.error(), HasSubstr("Vertical"));
}

}  // namespace
}  // namespace engine
