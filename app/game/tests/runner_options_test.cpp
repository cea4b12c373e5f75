#include "app/game/runner_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game_app {
namespace {

using testing::HasSubstr;

TEST(RunnerOptions, ReadsEveryOption) {
    const auto options =
        parseRunnerOptions({"--headless", "--scene", "Shop Scene", "--frames", "600", "--seed",
                            "18446744073709551615", "--data-dir", "/tmp/d", "--assets", "/tmp/a"});
    ASSERT_TRUE(options) << options.error();
    EXPECT_TRUE(options.value().headless);
    EXPECT_EQ(options.value().scene, "Shop Scene");
    EXPECT_EQ(options.value().frames, 600);
    EXPECT_EQ(options.value().seed, 18446744073709551615ull);
    EXPECT_EQ(options.value().dataDirectory, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(options.value().assetsDirectory, std::filesystem::path("/tmp/a"));
}

TEST(RunnerOptions, RefusesBadValuesWithOneLineNamingTheOption) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames", "-1"}, "option --frames expects a whole number"},
        {{"--frames", "12x"},
         "option --frames expects a whole number of frames, 0 or more; got \"12x\""},
        {{"--frames"}, "option --frames needs a value"},
        {{"--seed", "18446744073709551616"}, "option --seed expects a whole number"},
        {{"--scene", ""}, "option --scene needs a scene name"},
        {{"--data-dir", ""}, "option --data-dir needs a folder"},
        {{"--fast"}, "unknown option --fast"},
    };
    for (const auto& [arguments, error] : cases) {
        const auto options = parseRunnerOptions(arguments);
        ASSERT_FALSE(options) << arguments.front();
        EXPECT_THAT(options.error(), HasSubstr(error));
        EXPECT_EQ(options.error().find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace game_app
