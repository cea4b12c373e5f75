/*
 * Checks that key and axis names convert to their values and back, and that unknown names are
 * refused with a message that helps. The round trips cast each index below the count to the
 * enumeration, so they need values that run from 0 without gaps. Fixed pairs then pin down the
 * spelling that scene files use, which a round trip alone would not notice changing.
 */
#include "platform/input/input_axis.h"
#include "platform/input/key_code.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(KeyCode, EveryNameParsesBackToItsCode) {
    for (std::size_t i = 0; i < kKeyCodeCount; ++i) {
        const auto code = static_cast<KeyCode>(i);
        Outcome<KeyCode> parsed = parseKeyCode(keyName(code));
        ASSERT_TRUE(parsed) << parsed.error();
        EXPECT_EQ(parsed.value(), code) << keyName(code);
    }
}

TEST(KeyCode, SceneFileNamesMapToTheirKeys) {
    // The digit keys are named by the bare digit, "0" for Digit0, since an enumerator can't start
    // with a digit.
    const std::pair<const char*, KeyCode> cases[] = {
        {"A", KeyCode::A},           {"Z", KeyCode::Z},
        {"0", KeyCode::Digit0},      {"9", KeyCode::Digit9},
        {"Space", KeyCode::Space},   {"LeftShift", KeyCode::LeftShift},
        {"Escape", KeyCode::Escape}, {"UpArrow", KeyCode::UpArrow},
        {"F1", KeyCode::F1},         {"F12", KeyCode::F12},
        {"Mouse0", KeyCode::Mouse0}, {"Mouse1", KeyCode::Mouse1},
    };
    for (const auto& [name, code] : cases) {
        Outcome<KeyCode> parsed = parseKeyCode(name);
        ASSERT_TRUE(parsed) << name;
        EXPECT_EQ(parsed.value(), code) << name;
    }
}

TEST(KeyCode, UnknownNamesFailWithAHelpfulMessage) {
    // Names match exactly, including case and spaces. A name that is wrong just in case is still
    // refused, but the message suggests the right spelling; others get the list of valid names.
    const std::pair<const char*, const char*> cases[] = {
        {"e", "did you mean \"E\""},
        {"leftshift", "did you mean \"LeftShift\""},
        {"Jump", "expected A-Z"},
        {"", "unknown key name \"\""},
        {"F13", "F1-F12"},
        {" E", "unknown key name \" E\""},
    };
    for (const auto& [name, expected] : cases) {
        Outcome<KeyCode> parsed = parseKeyCode(name);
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
    // The axis name has a space that its enumerator lacks.
    EXPECT_EQ(axisName(InputAxis::MouseX), "Mouse X");
    Outcome<InputAxis> unknown = parseAxisName("vertical");
    ASSERT_FALSE(unknown);
    // The lower-case name fails, and the message shows the right spelling.
    EXPECT_THAT(unknown.error(), HasSubstr("Vertical"));
}

}  // namespace
}  // namespace engine
