/*
 * Builds an engine on temporary folders and wraps the steps that tests repeat. The constructor
 * settles the assets folder, starts a headless engine from a config, then attaches the two memory
 * sinks that the log helpers read. Scene text goes through the disk: it is written as an asset and
 * then loaded by its relative path.
 */
#include "platform/testing/test_engine.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/input/input_services.h"

namespace engine {
namespace {

// An empty variable counts as unset, since it would otherwise give the relative path "assets".
std::filesystem::path repositoryAssets() {
    const char* source = std::getenv("GLOOM_SOURCE_DIR");
    if (source == nullptr || *source == '\0') {
        throw std::runtime_error("GLOOM_SOURCE_DIR is not set; run the test through ctest");
    }
    return std::filesystem::path(source) / "assets";
}

}  // namespace

// The initialiser reads temporaryAssets_, so that member has to stay declared before
// assetsDirectory_. engine_ is declared last and is therefore destroyed before the folders it uses
// are removed.
TestEngine::TestEngine(TestEngineOptions options)
    : assetsDirectory_(options.repositoryAssets ? repositoryAssets() : temporaryAssets_.path()) {
    EngineConfig config;
    config.assetsDirectory = assetsDirectory_;
    config.dataDirectory = data_.path() / "data";
    config.seed = options.seed;
    config.headless = true;
    config.logToTerminal = options.logToTerminal;
    engine_ = std::make_unique<Engine>(config);
    engine_->log().addSink(everyLine_, LogFeed::everyLine);
    engine_->log().addSink(folded_);
    if (options.inputServices)
        addInputServices(*engine_);
}

TestEngine::~TestEngine() = default;

ObjectRef TestEngine::createObject(std::string name, Vec3 position, ObjectRef parent) {
    ObjectRef made = engine_->createObject(std::move(name));
    if (!parent.empty())
        made->setParent(parent, ParentPlacement::keepLocal);
    made->setPosition(position);
    return made;
}

void TestEngine::runFrames(int count, float frameSeconds) {
    for (int i = 0; i < count; ++i)
        engine_->runFrame(frameSeconds);
}

std::filesystem::path TestEngine::writeAsset(std::string_view relativePath,
                                             std::string_view contents) {
    const std::filesystem::path file = assetsDirectory_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << contents;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

// Each call writes the same file, so a second scene replaces the first on disk. A failed write
// throws, while the result of the load itself is returned as the Outcome.
Outcome<void> TestEngine::loadSceneText(std::string_view json) {
    writeAsset("scenes/test.json", json);
    return engine_->scenes().loadFileNow("scenes/test.json");
}

std::string TestEngine::logText() const {
    std::string text;
    for (const LogLine& line : logLines())
        text += formatLogLine(line) + "\n";
    return text;
}

void TestEngine::clearLog() {
    everyLine_->clear();
    folded_->clear();
}

}  // namespace engine
