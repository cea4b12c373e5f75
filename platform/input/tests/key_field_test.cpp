/*
 * Loads small scenes whose component has key fields and checks that a key's name in the text
 * becomes its Key value, that fields left out keep their initialisers, and that bad values fail
 * the load with the place and the value found.
 */
#include "platform/input/key_field.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/type_builder.h"
#include "platform/testing/test_engine.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

class Posture : public Component {
  public:
    Key crouchkey = Key::C;
    Key leanLeftKey = Key::Q;
    // The strings are the field names in the scene text; the tests' JSON has to match them.
    static void describe(TypeBuilder<Posture>& type) {
        type.field("crouchkey", &Posture::crouchkey).field("leanLeftKey", &Posture::leanLeftKey);
    }
};

// Wraps a JSON object of fields in the smallest scene with one object and one component. The path
// /objects/0/components/0/fields in the expected errors follows from this shape.
std::string sceneWith(const std::string& fields) {
    return R"({"objects": [{"name": "Player", "components": [{"type": "Posture", "fields": )" +
           fields + "}]}]}";
}

TEST(KeyField, SceneFilesNameKeysAndUnsetFieldsKeepTheirDefaults) {
    TestEngine test;
    test.registerType<Posture>("Posture");
    ASSERT_TRUE(test.loadSceneText(sceneWith(R"({"crouchkey": "Mouse1"})")));
    const Ref<Posture> posture = test->findObject("Player")->findComponent<Posture>();
    EXPECT_EQ(posture->crouchkey, Key::Mouse1);
    EXPECT_EQ(posture->leanLeftKey, Key::Q);
}

TEST(KeyField, UnknownKeysAreRefusedWithFilePathAndWhatWasFound) {
    TestEngine test;
    test.registerType<Posture>("Posture");
    // A wrong name, a name in the wrong case, and a number: a key can't be given by its numeric
    // value.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"crouchkey": "Ctrl"})",
         "scenes/test.json: /objects/0/components/0/fields/crouchkey: expected a key name such "
         "as \"E\", found the string \"Ctrl\"; expected A-Z"},
        {R"({"leanLeftKey": "q"})",
         "/fields/leanLeftKey: expected a key name such as \"E\", found the string \"q\" (did "
         "you mean \"Q\"?)"},
        {R"({"crouchkey": 67})",
         "/fields/crouchkey: expected a key name such as \"E\", found the whole number 67"},
    };
    for (const auto& [fields, expected] : cases) {
        Outcome<void> loaded = test.loadSceneText(sceneWith(fields));
        ASSERT_FALSE(loaded) << fields;
        EXPECT_THAT(loaded.error(), HasSubstr(expected));
    }
}

}  // namespace
}  // namespace engine
