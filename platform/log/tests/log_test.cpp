/*
 * Tests the log from its entry points down to its sinks. The folding tests write through a log
 * with two memory sinks, one fed folded lines and one fed every line, and mark frame boundaries by
 * hand because folding depends on them. The file test uses a temporary folder to check the text
 * written, the handling of earlier logs and the failure on a bad path.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/log/file_log_sink.h"
#include "platform/log/memory_log_sink.h"
#include "platform/testing/temporary_directory.h"

namespace engine {
namespace {

struct LogWithSinks {
    Log log;
    std::shared_ptr<MemoryLogSink> folded = std::make_shared<MemoryLogSink>();
    std::shared_ptr<MemoryLogSink> every = std::make_shared<MemoryLogSink>();
    LogWithSinks() {
        log.addSink(folded);
        log.addSink(every, LogFeed::everyLine);
    }
};

TEST(LogFolding, AFaultEveryFrameGivesAHandfulOfLinesAndTheCountAtTheEnd) {
    LogWithSinks sinks;
    for (int frame = 0; frame < 10'000; ++frame) {
        sinks.log.error("Zombie AIExample frame handler: empty reference");
        sinks.log.endFrame();
    }
    // The line came in the last frame too, so ending that frame did not close it; only the flush
    // brings out the total.
    sinks.log.flush();
    EXPECT_EQ(sinks.every->lines().size(), 10'000u);
    const auto& lines = sinks.folded->lines();
    // Five lines are expected by the folding rules: the first showing, the reports at 100, 1000
    // and 10000, and the final total.
    ASSERT_LE(lines.size(), 6u);
    EXPECT_EQ(lines.front().text, "Zombie AIExample frame handler: empty reference");
    EXPECT_EQ(lines.back().text,
              "Zombie AIExample frame handler: empty reference (10000 times in all)");
    EXPECT_EQ(lines.back().level, LogLevel::error);
    EXPECT_EQ(sinks.folded->count("repeated 1000 times so far"), 1u);
}

TEST(LogFolding, TheCountAppearsWhenTheLineStopsComing) {
    LogWithSinks sinks;
    for (int frame = 0; frame < 5; ++frame) {
        sinks.log.info("DamnYOOUU");
        sinks.log.endFrame();
    }
    sinks.log.info("other");
    sinks.log.endFrame();  // the first frame without "DamnYOOUU" closes its run
    std::vector<std::string> texts;
    for (const auto& line : sinks.folded->lines())
        texts.push_back(line.text);
    // "other" comes before the count because a new line is emitted at once, while the count waits
    // for the end of the frame.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"DamnYOOUU", "other", "DamnYOOUU (5 times in all)"}));

    sinks.log.info("DamnYOOUU");  // a new run starts with a line of its own
    EXPECT_EQ(sinks.folded->lines().back().text, "DamnYOOUU");
}

TEST(LogFolding, LinesThatDoNotRepeatPassUnchangedAndLevelsAreKeptApart) {
    LogWithSinks sinks;
    sinks.log.info("same text");
    sinks.log.warning("same text");
    sinks.log.info("crouch");
    sinks.log.endFrame();
    // This second frame has no "crouch", so the line is forgotten here, and without a count since
    // it showed only once.
    sinks.log.endFrame();
    sinks.log.info("crouch");  // two frames later: not a repeat
    sinks.log.flush();
    ASSERT_EQ(sinks.folded->lines().size(), 4u);
    EXPECT_EQ(sinks.folded->lines()[1], (LogLine{LogLevel::warning, "same text"}));
    EXPECT_EQ(sinks.folded->lines()[3], (LogLine{LogLevel::information, "crouch"}));
}

TEST(LogFileSink, WritesLabelledLinesAndRefusesAnUnwritablePath) {
    const TemporaryDirectory temporary;
    const std::filesystem::path& folder = temporary.path();
    std::string error;
    {
        // The inner scope destroys the log and the sink, which closes the file before it is read
        // back.
        std::shared_ptr<LogSink> sink = FileLogSink::open(folder / "game.log", error);
        ASSERT_TRUE(sink) << error;
        Log log;
        log.addSink(sink);
        log.warning("preferences were damaged");
        log.error("boom");
    }
    std::ifstream in(folder / "game.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[warning] preferences were damaged\n[error] boom\n");

    // The next run starts a new log and keeps this one, the one before it is gone.
    for (const char* run : {"second run", "third run"}) {
        // Opening renames the existing log over any earlier "game.log.1", so the third run pushes
        // out the first log and leaves the second as the previous one.
        std::shared_ptr<LogSink> sink = FileLogSink::open(folder / "game.log", error);
        ASSERT_TRUE(sink) << error;
        sink->write(LogLine{LogLevel::information, run});
    }
    const auto read = [&](const char* name) {
        std::ifstream file(folder / name);
        std::stringstream all;
        all << file.rdbuf();
        return all.str();
    };
    EXPECT_EQ(read("game.log"), "[info] third run\n");
    EXPECT_EQ(read("game.log.1"), "[info] second run\n");

    // Opening creates a file but not its parent folder, so a path through a folder that does not
    // exist fails and the message names it.
    EXPECT_FALSE(FileLogSink::open(folder / "missing" / "game.log", error));
    EXPECT_NE(error.find("missing/game.log"), std::string::npos);
}

}  // namespace
}  // namespace engine
