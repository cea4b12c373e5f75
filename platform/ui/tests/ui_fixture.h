// A headless engine with the user interface on a screen of the reference size, 1280 x 720, and a
// component whose operations buttons call.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/test_engine.h"
#include "platform/ui/interface_scale.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_service.h"

namespace engine {

/// Notes the operations called on it.
struct Shop : Component {
    std::vector<std::string> calls;
    void buyRifle() { calls.push_back("buyRifle"); }
    void LoadLevel(std::int32_t buildIndex) {
        calls.push_back("LoadLevel " + std::to_string(buildIndex));
    }
    void setVolume(float volume) { calls.push_back("setVolume " + std::to_string(volume)); }
    void rename(std::string name) { calls.push_back("rename " + name); }
    static void describe(TypeBuilder<Shop>& type) {
        type.operation("buyRifle", &Shop::buyRifle)
            .operation("LoadLevel", &Shop::LoadLevel)
            .operation("setVolume", &Shop::setVolume)
            .operation("rename", &Shop::rename);
    }
};

struct UiFixture : testing::Test {
    TestEngine test;
    UiService& ui;

    UiFixture() : ui(test->addService(std::make_unique<UiService>(test.engine()))) {
        test->setScreenSize(kReferenceScreen);
        registerUiComponents(test->components());
        test.registerType<Shop>("Shop");
    }

    /// Loads a scene of `objects` (JSON text of the list) and runs its first frame.
    void loadObjects(std::string_view objects) {
        const auto loaded = test.loadSceneText("{\"objects\": [" + std::string(objects) + "]}");
        ASSERT_TRUE(loaded) << loaded.error();
        test.runFrames(1);
    }
    template <typename C>
    C& find(std::string_view objectName) {
        const ObjectRef object = test->findObject(objectName);
        EXPECT_FALSE(object.empty()) << objectName;
        return object->findComponent<C>().get();
    }
    std::vector<std::string>& shopCalls() { return find<Shop>("Shop").calls; }
};

}  // namespace engine
