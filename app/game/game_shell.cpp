/*
 * Adds the pause panel and heads-up display to each loaded scene that has a player. onSceneLoaded
 * finds the player by tag, copies both templates into the scene, then wires the display's images,
 * the main camera and the player together through a HurtFeedback component. The helpers return an
 * empty reference when nothing matches, which ends or skips the step that needed it.
 */
#include "app/game/game_shell.h"

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_image.h"
#include "player/hurt_feedback.h"
#include "player/player_example.h"
#include "player/stealth_indicator.h"

namespace game_app {
namespace {

/// The first object tagged as the player, depth first in scene order; empty if none.
engine::ObjectRef findPlayer(const engine::Scene& scene) {
    std::vector<engine::ObjectRef> pending = scene.rootObjects();
    // Children go to the end of the list being walked, so with roots A and B, B is tested before
    // A's children. The index and the copied reference stay valid when push_back reallocates the
    // list.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const engine::ObjectRef object = pending[i];
        if (object->tag() == "Player" || object->tag() == "Shadow")
            return object;
        for (const engine::ObjectRef& child : object->children())
            pending.push_back(child);
    }
    return {};
}

/// The object at `path` below `root` ("HurtFlash", "Marks/Hurt"), or empty.
engine::ObjectRef below(const engine::ObjectRef& root, const std::string& path) {
    engine::ObjectRef at = root;
    std::size_t from = 0;
    while (at.alive() && from <= path.size()) {
        // "Marks/Hurt" yields "Marks" with from = 6, then "Hurt" with from = 11, which is past the
        // size of 10 and ends the loop. A missing name leaves `at` empty and ends it too.
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, slash - from);
        engine::ObjectRef next;
        for (const engine::ObjectRef& child : at->children()) {
            if (child->name() == name) {
                next = child;
                break;
            }
        }
        at = next;
        from = slash + 1;
    }
    return at;
}

}  // namespace

void GameShell::onSceneLoaded(engine::Scene& scene) {
    const engine::ObjectRef player = findPlayer(scene);
    if (player.empty())
        return;
    engine::ObjectRef hud;
    for (const char* path : {kHudOverlay, kPausePanel}) {
        auto loaded = engine_.assets().load<engine::ObjectTemplate>(path);
        if (!loaded) {
            engine_.log().error("the game shell cannot add " + std::string(path) + ": " +
                                loaded.error());
            // One missing template does not keep the other from being added.
            continue;
        }
        const engine::ObjectRef made = engine_.copy(loaded.value(), {}, {});
        if (std::string(path) == kHudOverlay)
            hud = made;
    }
    if (hud.empty())
        return;
    engine::Ref<player::HurtFeedback> hurt = player->addComponent<player::HurtFeedback>();
    const auto image = [&](const char* path) {
        const engine::ObjectRef object = below(hud, path);
        return object.alive() ? object->findComponent<engine::UiImage>()
                              : engine::Ref<engine::UiImage>();
    };
    hurt->flash = image("HurtFlash");
    hurt->mark = image("HurtMark");
    if (engine::Ref<engine::Camera> camera = engine::Camera::main(engine_))
        hurt->view = camera->objectRef();

    // The visibility and noise indicator, for a player who has them and a level that does not
    // show them itself.
    const engine::ObjectRef stealth = below(hud, "Stealth");
    const auto fighter = player->findComponent<player::PlayerExample>();
    // The overlay's own "Stealth" object carries one indicator, so it takes a second to show that
    // the level has its own.
    const bool shownAlready = engine_.findComponents<player::StealthIndicator>().size() > 1;
    if (stealth.alive() && fighter && !shownAlready) {
        // The player is set before the object is activated, so the indicator does not become
        // active without one.
        stealth->findComponent<player::StealthIndicator>()->player = fighter;
        stealth->setActive(true);
    }
}

}  // namespace game_app
