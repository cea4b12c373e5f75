#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/outcome.h"
#include "platform/core/component_ref.h"
#include "platform/core/service.h"
#include "platform/math/vec2.h"
#include "platform/ui/pixel_rect.h"
#include "platform/ui/ui_contact.h"
#include "platform/ui/ui_element.h"

namespace engine {

class Engine;
class InputState;
class SceneObject;

/// One element to draw, with its rectangle on the screen.
struct UiDrawItem {
    Ref<UiElement> element;
    PixelRect rect;
    /// The screen's interface scale (see interfaceScaleOf): text and edges grow with it.
    float scale = 1.0f;
};

/// The engine's user interface: lays out the elements of the active scene on the screen, hits
/// them with the pointer and with fingers, and dispatches presses, drags and clicks.
///
/// Whoever reads the devices (the input service, a test) feeds pointer and touch events at
/// any time; they take effect in order at this service's input poll (step 1 of the next
/// frame, after services of a lower order), so clicks call their operations before the
/// frame's components run, and on-screen controls report what happened in this frame.
/// Positions are pixels from the screen's top-left corner, y downward.
class UiService : public Service {
  public:
    /// Runs after the input service (order 0) within the input poll, so it sees what that
    /// service fed it in the same poll.
    static constexpr int kOrder = 10;

    explicit UiService(Engine& engine) : engine_(engine) {}

    std::string_view name() const override { return "user interface"; }
    int order() const override { return kOrder; }
    void onPollInput() override;
    void onSceneUnloading(Scene& scene) override;

    // ---- Screen and layout -------------------------------------------------------------------

    /// The rectangle of an object of the active scene (see ScreenRect) on the engine's screen.
    PixelRect rectOf(const SceneObject& object) const;
    /// The elements of the active scene that show, bottom first: switched on, on active
    /// objects.
    std::vector<UiDrawItem> drawList() const;
    /// The topmost showing element at `point` that catches the pointer; empty if none.
    Ref<UiElement> elementAt(Vec2 point) const;

    // ---- Feeding events ------------------------------------------------------------------------

    void pointerMoved(Vec2 position);
    /// The primary pointer button went down or up.
    void pointerDown(Vec2 position);
    void pointerUp(Vec2 position);
    /// A finger with id `finger` touched, moved, left. A down of a finger already down and
    /// a move or up of one that is not are ignored.
    void touchDown(std::int64_t finger, Vec2 position);
    void touchMoved(std::int64_t finger, Vec2 position);
    void touchUp(std::int64_t finger, Vec2 position);

    /// A pointer click at `point`: down and up there, at the next poll.
    void click(Vec2 point);
    /// A click at the centre of the rectangle of the active scene's object `name`, as a
    /// player would click it (whatever lies on top there gets it). Fails when there is no
    /// such object.
    Outcome<void> clickObject(std::string_view name);

    /// The pointer's last position.
    Vec2 pointerPosition() const { return pointer_; }

  private:
    enum class Phase : std::uint8_t { down, move, up };
    struct Event {
        ContactId id;
        Phase phase;
        Vec2 position;
    };
    struct Contact {
        Vec2 position;
        Ref<UiElement> pressed;  ///< the element that took the press; empty if none did
    };

    /// Queues, ahead of what was fed directly, what the input service's devices or script
    /// did with the pointer and fingers this frame.
    void followDevices(const InputState& state);
    void apply(const Event& event);
    void press(ContactId id, Vec2 position);
    /// The element that a press at `point` would go to; empty if none.
    Ref<UiElement> pressTargetAt(Vec2 point) const;
    /// Visits the showing elements of the active scene bottom first, with their rectangles.
    void forEachShowing(const std::function<void(UiElement&, const PixelRect&)>& visit) const;
    /// Runs a press handler of `element` guarded; false if it faulted.
    bool guarded(UiElement& element, const std::function<void()>& handler);

    Engine& engine_;
    Vec2 pointer_;
    std::optional<Vec2> devicePointer_;  ///< the input state's pointer at the last poll
    std::vector<Event> queued_;
    std::map<ContactId, Contact> contacts_;
};

}  // namespace engine
