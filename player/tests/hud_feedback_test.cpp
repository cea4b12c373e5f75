// The heads-up display's feedback: the hurt flash and its direction mark, captions of what
// enemies call out, and the message line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sound_emitter.h"
#include "platform/render/camera.h"
#include "platform/settings/settings_service.h"
#include "platform/testing/test_engine.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/ui_components.h"
#include "player/captions.h"
#include "player/hud_components.h"
#include "player/hud_message.h"
#include "player/hurt_feedback.h"
#include "player/message_line.h"
#include "player/player_example.h"
#include "player/shown_while_held.h"

namespace player {
namespace {

using engine::Vec3;
using testing::ElementsAre;
using testing::IsEmpty;

/// Sends "TakeDamage" to `target` from its own frame handler, as a contact zone does.
struct Spike : engine::Component {
    engine::ObjectRef target;
    // Zero means nothing to send, so a spike stays silent until a test gives it a value; a
    // negative value is sent too.
    float damage = 0.0f;
    void onFrame() override {
        // The exchange zeroes the field as it reads it, so one assignment gives one message
        // however many frames follow.
        if (damage != 0.0f)
            target->deliverMessage("TakeDamage", std::exchange(damage, 0.0f));
    }
};

struct HudFixture : testing::Test {
    engine::TestEngine test{engine::TestEngineOptions{.repositoryAssets = true}};
    HudFixture() {
        // Registration is done in the base constructor, which finishes before a derived fixture's
        // member initialisers run; HurtFeedbackTest already adds a component in one of those.
        engine::registerUiComponents(test->components());
        engine::registerAudioComponents(test->components());
        registerHudComponents(test->components());
        test.registerType<Spike>("Spike");
    }
    /// An image on an object anchored at the screen's centre.
    engine::Ref<engine::UiImage> image(const char* name) {
        const engine::ObjectRef object = test.createObject(name);
        auto rect = test.add<engine::ScreenRect>(object);
        // With both anchors on the same point, the offsets alone place the rectangle, so they can
        // be read as distances from the screen's centre.
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        return test.add<engine::UiImage>(object);
    }
};

struct HurtFeedbackTest : HudFixture {
    // Declared before `hurt`, whose initialiser uses it.
    engine::ObjectRef player = test.createObject("Player");
    engine::Ref<HurtFeedback> hurt = test.add<HurtFeedback>(player);
    HurtFeedbackTest() {
        hurt->flash = image("Flash");
        hurt->mark = image("Mark");
        test.runFrames(1);
    }
    /// A hit of `damage` from a spike at `from`.
    void hitFrom(Vec3 from, float damage = 5.0f) {
        // Every call leaves its spike in the scene; older ones have spent their damage and send
        // nothing more.
        auto spike = test.add<Spike>(test.createObject("Spike", from));
        spike->target = player;
        test.runFrames(1);  // starts
        // Set after the starting frame, so the hit lands in the second frame and the checks that
        // follow see it fresh.
        spike->damage = damage;
        test.runFrames(1);
    }
};

TEST_F(HurtFeedbackTest, AHitFlashesTheEdgeAndMarksWhereItCameFromThenFades) {
    const struct {
        Vec3 from;
        // Degrees clockwise from +z as seen from above, with height ignored: {3, 1, 0} gives
        // atan2(3, 0) = 90, and {-4, 0, 4} gives atan2(-4, 4) = -45.
        float bearing;
    } cases[] = {{{0, 0, 5}, 0.0f}, {{3, 1, 0}, 90.0f}, {{0, 0, -2}, 180.0f}, {{-4, 0, 4}, -45.0f}};
    for (const auto& c : cases) {
        hitFrom(c.from);
        EXPECT_NEAR(hurt->markBearing(), c.bearing, 1e-3f) << c.from.x << " " << c.from.z;
        EXPECT_GT(hurt->mark->color.a, 0.9f);
    }
    // The last hit came from ahead-left: the mark sits up and to the left of the centre.
    const auto& place = *hurt->mark->object().findComponent<engine::ScreenRect>();
    // Screen y grows downward, so a negative offsetMax on both axes puts even the lower right
    // corner above and left of the centre.
    EXPECT_LT(place.offsetMax.x, 0.0f);
    EXPECT_LT(place.offsetMax.y, 0.0f);
    // The mean of the two offsets is the mark's middle. At bearing -45 and radius 160 that is
    // about (-113, -113).
    EXPECT_NEAR((place.offsetMin + place.offsetMax).length() * 0.5f, 160.0f, 0.01f);
    EXPECT_GT(hurt->flash->color.a, 0.45f);

    test.runFrames(40);  // two thirds of a second: faded
    // Compared exactly, so the fade has to end at zero and not just come near it.
    EXPECT_EQ(hurt->flash->color.a, 0.0f);
    EXPECT_EQ(hurt->mark->color.a, 0.0f);
}

TEST_F(HurtFeedbackTest, ASourceNobodySentFlashesWithoutAMarkAndHealingShowsNothing) {
    player->deliverMessage("TakeDamage", 3.0f);  // from outside any handler
    // No frame has run since the message, so the flash must be set while the message is handled.
    EXPECT_GT(hurt->flash->color.a, 0.45f);
    EXPECT_EQ(hurt->mark->color.a, 0.0f);
    // Lets the first flash fade out completely; what was left of it would otherwise fail the zero
    // check after the healing hit.
    test.runFrames(40);
    hitFrom({1, 0, 1}, -2.0f);  // negative damage heals
    EXPECT_EQ(hurt->flash->color.a, 0.0f);
}

struct CaptionsTest : HudFixture {
    engine::NullAudioDevice* device = nullptr;
    engine::Ref<Captions> captions;
    CaptionsTest() {
        auto made = std::make_unique<engine::NullAudioDevice>();
        device = made.get();
        test->addService(std::make_unique<engine::AudioService>(test.engine(), std::move(made)));
        engine::addSettingsService(test.engine());
        // The player's camera looks along +z.
        test.add<engine::Camera>(test.createObject("Camera"));
        const engine::ObjectRef hud = test.createObject("Captions");
        captions = test.add<Captions>(hud);
        for (const char* line : {"Line1", "Line2"})
            captions->lines.push_back(test.add<engine::UiLabel>(test.createObject(line)));
        // Clips and texts pair up by index: this clip is captioned with the text pushed at the
        // same position below.
        captions->barkClips.push_back(
            test->assets().load<engine::AudioClip>("enemy/audio/alert_1.wav").value());
        captions->barkTexts.push_back("HEY!");
        test.runFrames(1);
    }
    // Takes two frames: one for the new emitter to start, one after play() for the caption to be
    // written.
    void bark(const char* clip, Vec3 from) {
        auto emitter = test.add<engine::SoundEmitter>(test.createObject("Zombie", from));
        emitter->clip = test->assets().load<engine::AudioClip>(clip).value();
        test.runFrames(1);
        emitter->play();
        test.runFrames(1);
    }
    std::string line(int i) { return captions->lines[static_cast<std::size_t>(i)]->text; }
};

TEST_F(CaptionsTest, ABarkIsWrittenOnTheLowestLineWithWhereTheSpeakerStands) {
    // The side decides the mark's place: a speaker to the right puts ">>" after the text, one to
    // the left "<<" before it.
    bark("enemy/audio/alert_1.wav", {5, 0, 0});
    EXPECT_EQ(line(1), "HEY! >>");
    EXPECT_EQ(line(0), "");
    bark("enemy/audio/pain_1.wav", {0, 0, 5});  // not a listed bark
    bark("enemy/audio/alert_1.wav", {-5, 0, 1});
    EXPECT_EQ(line(0), "HEY! >>") << "the older caption moves up";
    EXPECT_EQ(line(1), "<< HEY!");
    bark("enemy/audio/alert_1.wav", {0, 0, -5});
    // The four barks take eight frames, far less than the holding time, so the first caption goes
    // for want of a line and not because it expired. The list runs from oldest to newest.
    EXPECT_THAT(captions->shown(), ElementsAre("<< HEY!", "v HEY!")) << "two lines, two shown";

    // 200 frames at 60 a second are about 3.3 seconds.
    test.runFrames(200);  // beyond the three seconds each is held
    EXPECT_THAT(captions->shown(), IsEmpty());
    EXPECT_EQ(line(1), "");
}

TEST_F(CaptionsTest, NothingIsWrittenWhileThePlayerHasCaptionsOff) {
    test->service<engine::SettingsService>().setCaptions(false);
    bark("enemy/audio/alert_1.wav", {0, 0, 5});
    EXPECT_THAT(captions->shown(), IsEmpty());
    // Turning captions back on must not bring up the bark missed meanwhile: the check below
    // expects one entry, not two.
    test->service<engine::SettingsService>().setCaptions(true);
    bark("enemy/audio/alert_1.wav", {0, 0, 5});
    EXPECT_THAT(captions->shown(), ElementsAre("^ HEY!"));
}

TEST_F(HudFixture, MessagesShowOnTheMessageLineAndGoAfterTheirTime) {
    const engine::ObjectRef lineObject = test.createObject("Messages");
    auto line = test.add<MessageLine>(lineObject);
    line->label = test.add<engine::UiLabel>(lineObject);
    // The message is given no reference to the line, so posting has to reach it without one.
    auto checkpoint = test.add<HudMessage>(test.createObject("Checkpoint"));
    checkpoint->text = "Checkpoint saved";
    test.runFrames(1);

    // The operation is called by name, and its text is expected at once, before another frame
    // runs.
    ASSERT_TRUE(test->callOperation(*checkpoint, "Post"));
    EXPECT_EQ(line->label->text, "Checkpoint saved");
    test.runFrames(170);  // 2.83 s: fading out over the last half second
    EXPECT_EQ(line->label->text, "Checkpoint saved");
    // With a hold of 3 s, 0.167 s remain of the 0.5 s fade: 0.167 / 0.5 = 0.33.
    EXPECT_NEAR(line->label->color.a, 0.33f, 0.02f);
    // 185 frames in all, about 3.08 s, just past the end.
    test.runFrames(15);
    EXPECT_EQ(line->label->text, "");
}

TEST_F(HudFixture, TheAmmoShowsOnlyWhileTheGunIsInThePlayersHand) {
    const engine::ObjectRef player = test.createObject("Player");
    test.add<PlayerExample>(player);
    const engine::ObjectRef gun = test.createObject("Gun", {}, player);
    // The label has an object of its own, so deactivating the gun does not deactivate the label's
    // object with it.
    const engine::ObjectRef hud = test.createObject("Ammo");
    auto shown = test.add<ShownWhileHeld>(hud);
    shown->item = gun;
    shown->label = test.add<engine::UiLabel>(hud);
    test.runFrames(1);
    EXPECT_TRUE(shown->label->enabled());

    gun->setParent({});  // dropped
    test.runFrames(1);
    EXPECT_FALSE(shown->label->enabled());
    gun->setParent(player);
    player->setActive(true);
    // The gun is still the player's child here, so being parented is not enough: it must be active
    // as well.
    gun->setActive(false);  // put away
    test.runFrames(1);
    EXPECT_FALSE(shown->label->enabled());
}

}  // namespace
}  // namespace player
