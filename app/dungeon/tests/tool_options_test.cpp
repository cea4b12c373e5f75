/*
 * Feeds argument lists to parseToolOptions and checks both outcomes: filled-in options, or no
 * options and a one-line message. The tests go from accepted spellings and defaults, through the
 * help shortcut and rejected input, to the largest combinations that still pass. Messages are
 * compared by fragments, so the wording between them may change while option names, ranges and
 * quoted values must stay. maxPossibleRooms is also called directly, because its result decides
 * which combinations are refused.
 */
#include "app/dungeon/tool_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace dungeon_tool {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// Takes a vector so that a test can pass a braced list; the vector converts to the span the parser
// reads and lives until the call returns.
ParsedOptions parse(std::vector<std::string_view> arguments) {
    return parseToolOptions(arguments);
}

TEST(ToolOptions, ReadsEveryOptionInBothSpellingsAndLaterOnesWin) {
    // --width appears first as 50 and last as 60, so the expected 60 shows that the later one
    // wins. It also follows the --walls flag directly, which must not take it as a value.
    const ParsedOptions parsed = parse({"--width",
                                        "50",
                                        "--length=40",
                                        "--max-iterations",
                                        "0",
                                        "--room-width-min",
                                        "5",
                                        "--room-length-min=6",
                                        "--bottom-corner-modifier",
                                        "0.3",
                                        "--top-corner-modifier=0.7",
                                        "--room-offset",
                                        "2",
                                        "--corridor-width",
                                        "4",
                                        "--seed",
                                        "18446744073709551615",
                                        "--format",
                                        "svg",
                                        "--output",
                                        "level.svg",
                                        "--walls",
                                        "--width",
                                        "60"});

    // An assertion that ends the test, because the next line dereferences the optional.
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    const ToolOptions& options = *parsed.options;
    LayoutParameters expected;
    expected.dungeonWidth = 60;
    expected.dungeonLength = 40;
    expected.maxIterations = 0;
    expected.roomWidthMin = 5;
    expected.roomLengthMin = 6;
    expected.roomBottomCornerModifier = 0.3f;  // the bounds themselves are accepted
    expected.roomTopCornerMidifier = 0.7f;
    expected.roomOffset = 2;
    expected.corridorWidth = 4;
    EXPECT_EQ(options.layout, expected);
    // The largest 64-bit unsigned value, so reading the seed through a signed or floating type
    // would show up here.
    EXPECT_EQ(options.seed, 18446744073709551615ULL);
    EXPECT_EQ(options.format, OutputFormat::Svg);
    EXPECT_EQ(options.output, std::filesystem::path("level.svg"));
    EXPECT_TRUE(options.walls);
    EXPECT_FALSE(options.help);
}

TEST(ToolOptions, NoArgumentsGiveThePlayableDefaults) {
    const ParsedOptions parsed = parse({});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    // Compared with a default-constructed LayoutParameters rather than with numbers, so the
    // defaults can be tuned without touching this test.
    EXPECT_EQ(parsed.options->layout, LayoutParameters());
    EXPECT_EQ(parsed.options->format, OutputFormat::Ascii);
    EXPECT_FALSE(parsed.options->seed.has_value());
    EXPECT_FALSE(parsed.options->output.has_value());
    EXPECT_FALSE(parsed.options->walls);
}

TEST(ToolOptions, HelpWinsOverWhateverFollows) {
    // Reading stops at --help, so the unknown option behind it is not reached and raises no error.
    const ParsedOptions parsed = parse({"--width", "10", "--help", "--no-such-option"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_TRUE(parsed.options->help);
    EXPECT_THAT(usageText(), AllOf(HasSubstr("--corridor-width N"), HasSubstr("1 to 100000")));
}

TEST(ToolOptions, BadInputIsOneLineNamingTheOptionAndWhatItAccepts) {
    // Each entry of mentions must occur somewhere in the message; their order is not checked.
    struct Case {
        std::vector<std::string_view> arguments;
        std::vector<std::string_view> mentions;
    };
    // The last three rows hold settings that pass their own range but fail together. 4001 x 4000
    // is 16004000 cells. Room minimums of 1 leave the iterations as the bound, 1000000 + 1 rooms,
    // one too many. In the last row 1000 x 1000 spaces and 999999 + 1 iterations both give exactly
    // 1000000 rooms, so only the corridor product, 17000000, is refused.
    const Case cases[] = {
        {{"--width", "abc"}, {"--width", "1 to 100000", "'abc'"}},
        {{"--length", "12x"}, {"--length", "1 to 100000", "'12x'"}},
        {{"--width", " 12"}, {"--width", "' 12'"}},
        {{"--width", "-5"}, {"--width", "1 to 100000"}},
        {{"--width", "0"}, {"--width", "1 to 100000"}},
        {{"--room-width-min", "100001"}, {"--room-width-min", "1 to 100000"}},
        {{"--max-iterations", "2147483648"}, {"--max-iterations", "0 to 2147483647"}},
        {{"--width", "99999999999999999999"}, {"--width", "1 to 100000"}},
        {{"--room-offset", "3"}, {"--room-offset", "0 to 2"}},
        {{"--corridor-width", "0"}, {"--corridor-width", "1 to 100"}},
        {{"--bottom-corner-modifier", "0.31"}, {"--bottom-corner-modifier", "0 to 0.3"}},
        {{"--top-corner-modifier", "nan"}, {"--top-corner-modifier", "0.7 to 1"}},
        {{"--top-corner-modifier", "inf"}, {"--top-corner-modifier", "0.7 to 1"}},
        {{"--seed", "-1"}, {"--seed", "0 to 18446744073709551615"}},
        {{"--seed", "18446744073709551616"}, {"--seed"}},
        {{"--format", "gif"}, {"--format", "ascii, json, svg or png"}},
        {{"--width"}, {"--width needs a value", "1 to 100000"}},
        {{"--width", "--length", "5"}, {"--width needs a value"}},
        {{"--output"}, {"--output needs a value"}},
        {{"--output="}, {"--output", "a file name"}},
        {{"--walls=yes"}, {"--walls takes no value"}},
        {{"--colour", "red"}, {"unknown option '--colour'", "--help"}},
        {{"-w", "5"}, {"unexpected argument '-w'"}},
        {{"120"}, {"unexpected argument '120'"}},
        {{"--format", "png"}, {"--format png needs --output"}},
        {{"--width", "4001", "--length", "4000"}, {"--width 4001", "--length 4000", "16000000"}},
        {{"--width", "4000", "--length", "4000", "--room-width-min", "1", "--room-length-min", "1",
          "--max-iterations", "1000000"},
         {"--room-width-min 1", "--max-iterations 1000000", "1000001 rooms", "1000000"}},
        {{"--width", "4000", "--length", "4000", "--room-width-min", "4", "--room-length-min", "4",
          "--max-iterations", "999999", "--corridor-width", "17"},
         {"--corridor-width 17", "16000000"}},
    };
    for (const Case& c : cases) {
        // Names the failing row in the test output, which the shared loop body would otherwise
        // hide.
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ParsedOptions parsed = parse(c.arguments);
        EXPECT_FALSE(parsed.options.has_value());
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
        for (const std::string_view mention : c.mentions) {
            EXPECT_THAT(parsed.error, HasSubstr(std::string(mention)));
        }
    }
}

TEST(ToolOptions, LargestAcceptedLayouts) {
    // Exactly at each limit: 4000 x 4000 cells, 1000000 possible rooms, and 16 x 1000000.
    const ParsedOptions atLimits =
        parse({"--width", "4000", "--length", "4000", "--room-width-min", "4", "--room-length-min",
               "4", "--max-iterations", "2147483647", "--corridor-width", "16"});
    ASSERT_TRUE(atLimits.options.has_value()) << atLimits.error;
    // 4000 / 4 is 1000 along each side, so the area gives 1000000; the huge iteration count does
    // not lower it.
    EXPECT_EQ(maxPossibleRooms(atLimits.options->layout), 1'000'000);

    // A long thin dungeon: the room minimum beyond the dungeon's length does not shrink the
    // bound below the rooms that fit along x.
    LayoutParameters thin;
    // Passed straight to maxPossibleRooms without parsing. Along x 100000 / 10 gives 10000. The
    // length minimum of 500 is cut to 160, so y gives 160 / 160 = 1; without the cut 160 / 500
    // would be 0 and so would the whole bound.
    thin.dungeonWidth = 100'000;
    thin.dungeonLength = 160;
    thin.roomWidthMin = 10;
    thin.roomLengthMin = 500;
    thin.maxIterations = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(maxPossibleRooms(thin), 10'000);
}

}  // namespace
}  // namespace dungeon_tool
