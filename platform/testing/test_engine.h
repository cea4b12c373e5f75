#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/type_name.h"
#include "platform/log/memory_log_sink.h"
#include "platform/testing/temporary_directory.h"

namespace engine {

/// How a TestEngine is set up.
struct TestEngineOptions {
    /// Use the repository's assets folder ($GLOOM_SOURCE_DIR/assets) instead of an empty
    /// temporary one.
    bool repositoryAssets = false;
    std::uint64_t seed = 12345;
    /// Also print the log on the terminal (handy while debugging a test).
    bool logToTerminal = false;
    /// Add the input and pointer services (addInputServices), as every run of the game has
    /// them. Feed keys with test->service<InputService>().queue(...) or a script.
    bool inputServices = false;
};

/// An engine for tests: a temporary data folder (preference store, log file), an assets
/// folder, a fixed seed, the log kept in memory, and helpers to build objects and run frames.
///
///     TestEngine test;
///     ObjectRef player = test.createObject("Player");
///     Ref<HealthBar> health = test.add<HealthBar>(player);
///     test.runFrames(10);
///     EXPECT_EQ(test.logCount("TakeDamage"), 0u);
class TestEngine {
  public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit TestEngine(TestEngineOptions options = {});
    ~TestEngine();

    Engine& engine() { return *engine_; }
    Engine* operator->() { return engine_.get(); }

    /// Registers a component type under `name` (as a module's register function would).
    template <typename C>
    TestEngine& registerType(std::string name) {
        engine_->components().add<C>(std::move(name));
        return *this;
    }
    /// A new object in the active scene, optionally placed and under a parent.
    ObjectRef createObject(std::string name, Vec3 position = {}, ObjectRef parent = {});
    /// Attaches a C to `object`, registering C under its class name first if needed.
    template <typename C>
    Ref<C> add(const ObjectRef& object) {
        if (engine_->components().find<C>() == nullptr) {
            engine_->components().add<C>(readableTypeName(typeid(C)));
        }
        return object->addComponent<C>();
    }

    void runFrames(int count, float frameSeconds = kFrameTime);

    /// Writes a file into the assets folder (folders made as needed); returns its path.
    std::filesystem::path writeAsset(std::string_view relativePath, std::string_view contents);
    /// Writes `json` as the scene file "scenes/test.json" and makes it the active scene.
    Outcome<void> loadSceneText(std::string_view json);

    /// Every line logged since the engine started, unfolded.
    const std::vector<LogLine>& logLines() const { return everyLine_->lines(); }
    /// Lines as the terminal and the log file get them (repeats folded).
    const std::vector<LogLine>& foldedLogLines() const { return folded_->lines(); }
    std::size_t logCount(std::string_view fragment) const { return everyLine_->count(fragment); }
    std::size_t errorCount(std::string_view fragment = {}) const {
        return everyLine_->count(LogLevel::error, fragment);
    }
    /// The whole log as text, for failure messages.
    std::string logText() const;
    void clearLog();

    const std::filesystem::path& dataDirectory() const { return data_.path(); }
    const std::filesystem::path& assetsDirectory() const { return assetsDirectory_; }

  private:
    TemporaryDirectory data_;
    TemporaryDirectory temporaryAssets_;
    std::filesystem::path assetsDirectory_;
    std::shared_ptr<MemoryLogSink> everyLine_ = std::make_shared<MemoryLogSink>();
    std::shared_ptr<MemoryLogSink> folded_ = std::make_shared<MemoryLogSink>();
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine
