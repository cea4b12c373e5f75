/*
 * Turns pointer and touch input into presses on the elements of the active scene, and lists those
 * elements for drawing. Input from the devices and from direct calls meets in one queue, which the
 * input poll empties event by event. A down looks for the element to press and remembers it under
 * the contact's id; later moves and the up go to that element. Drawing and hit testing share one
 * walk over the scene, so what is drawn on top is also what is hit first.
 */
#include "platform/ui/ui_service.h"

#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/input/input_service.h"
#include "platform/ui/interface_scale.h"
#include "platform/ui/screen_rect.h"

namespace engine {
namespace {

/// The element among `object`'s components at `index`, if it is one that shows.
UiElement* showingElementAt(const SceneObject& object, std::size_t index) {
    // The cast gives null for components that are not interface elements.
    auto* element = dynamic_cast<UiElement*>(&object.componentAt(index).get());
    return element != nullptr && element->activeAndEnabled() ? element : nullptr;
}

}  // namespace

void UiService::onPollInput() {
    // The input service is optional: without one, only directly fed events are applied.
    if (const InputService* input = engine_.findService<InputService>())
        followDevices(input->state());
    // A press handler may feed further events; those wait for the next poll.
    const std::vector<Event> events = std::exchange(queued_, {});
    for (const Event& event : events)
        apply(event);
}

void UiService::onSceneUnloading(Scene&) {
    // Fingers still down stay known (their later events are no new presses), but they press
    // nothing of the next scene.
    for (auto& [id, contact] : contacts_)
        contact.pressed = {};
}

PixelRect UiService::rectOf(const SceneObject& object) const {
    return layoutOnScreen(object, engine_.screenSize());
}

std::vector<UiDrawItem> UiService::drawList() const {
    std::vector<UiDrawItem> items;
    // The walk goes bottom first, so drawing the items in list order puts later ones on top.
    forEachShowing([&](UiElement& element, const PixelRect& rect) {
        items.push_back({Ref<UiElement>::fromChecked(element.ref()), rect,
                         interfaceScaleOf(engine_.screenSize())});
    });
    return items;
}

Ref<UiElement> UiService::elementAt(Vec2 point) const {
    Ref<UiElement> topmost;
    // The walk cannot stop early: each later match lies above the earlier one and replaces it.
    forEachShowing([&](UiElement& element, const PixelRect& rect) {
        if (element.catchesPointer() && rect.contains(point)) {
            topmost = Ref<UiElement>::fromChecked(element.ref());
        }
    });
    return topmost;
}

// Like the other feeding methods, this only queues; pointerPosition() changes at the next poll.
void UiService::pointerMoved(Vec2 position) {
    queued_.push_back({ContactId::pointer(), Phase::move, position});
}
void UiService::pointerDown(Vec2 position) {
    queued_.push_back({ContactId::pointer(), Phase::down, position});
}
void UiService::pointerUp(Vec2 position) {
    queued_.push_back({ContactId::pointer(), Phase::up, position});
}
void UiService::touchDown(std::int64_t finger, Vec2 position) {
    queued_.push_back({ContactId::touch(finger), Phase::down, position});
}
void UiService::touchMoved(std::int64_t finger, Vec2 position) {
    queued_.push_back({ContactId::touch(finger), Phase::move, position});
}
void UiService::touchUp(std::int64_t finger, Vec2 position) {
    queued_.push_back({ContactId::touch(finger), Phase::up, position});
}

void UiService::followDevices(const InputState& state) {
    std::vector<Event> happened;
    // A locked cursor looks around; its button strikes and clicks nothing here.
    if (!state.isCursorLocked() && state.hasPointerPosition()) {
        const Vec2 at = state.pointerPosition();
        // A resting pointer queues no move; the first known position does.
        if (!devicePointer_ || *devicePointer_ != at)
            happened.push_back({ContactId::pointer(), Phase::move, at});
        devicePointer_ = at;
        // Down goes before up, so a press and release within one frame still make a click.
        if (state.wasPressed(Key::Mouse0))
            happened.push_back({ContactId::pointer(), Phase::down, at});
        if (state.wasReleased(Key::Mouse0))
            happened.push_back({ContactId::pointer(), Phase::up, at});
    }
    for (const TouchEvent& touch : state.touches()) {
        // Any phase other than down or move ends the contact.
        const Phase phase = touch.phase == TouchPhase::down   ? Phase::down
                            : touch.phase == TouchPhase::move ? Phase::move
                                                              : Phase::up;
        happened.push_back({ContactId::touch(touch.finger), phase, {touch.x, touch.y}});
    }
    // If B was fed directly and the devices gave a move and a down, the queue becomes move, down,
    // B.
    queued_.insert(queued_.begin(), happened.begin(), happened.end());
}

void UiService::click(Vec2 point) {
    pointerDown(point);
    pointerUp(point);
}

Outcome<void> UiService::clickObject(std::string_view name) {
    const ObjectRef object = engine_.findObject(name);
    if (object.empty()) {
        return Outcome<void>::failure("no object named \"" + std::string(name) +
                                      "\" in the scene \"" + engine_.activeScene().name() + "\"");
    }
    // The centre is worked out now, but what lies there is decided at the next poll.
    click(rectOf(*object).center());
    return Outcome<void>::success();
}

void UiService::apply(const Event& event) {
    // Set before any handler runs, so a handler reading pointerPosition() gets this event's
    // position.
    if (event.id.source == ContactId::Source::pointer)
        pointer_ = event.position;
    if (event.phase == Phase::down) {
        if (!contacts_.contains(event.id))
            press(event.id, event.position);
        return;
    }
    const auto found = contacts_.find(event.id);
    if (found == contacts_.end())
        return;
    // Must come before the stored position is overwritten: from (100, 50) to (110, 45) the
    // movement is (10, -5).
    const UiContact contact{event.id, event.position, event.position - found->second.position};
    found->second.position = event.position;
    // A copy, because erasing the contact below destroys the stored reference.
    const Ref<UiElement> pressed = found->second.pressed;
    if (event.phase == Phase::up) {
        // Erased before the handler runs, so the contact is already forgotten even if pressEnded
        // faults.
        contacts_.erase(found);
    } else if (!pressed.alive() || !pressed->activeAndEnabled()) {
        found->second.pressed = {};  // switched off or gone: it let go of the press
    }
    if (!pressed.alive() || !pressed->activeAndEnabled())
        return;
    UiElement& element = pressed.get();
    const PixelRect rect = rectOf(element.object());
    if (event.phase == Phase::move) {
        guarded(element, [&] { element.pressMoved(contact, rect); });
    } else {
        // Compares press targets, not topmost elements, so a release over a button's child picture
        // still counts as over the button. It is found before the handler can change the scene.
        const bool overSelf = pressTargetAt(event.position) == pressed;
        guarded(element, [&] { element.pressEnded(contact, rect, overSelf); });
    }
}

void UiService::press(ContactId id, Vec2 position) {
    // The entry is made even if nothing is pressed: a finger that went down on empty space and
    // slides onto a button does not press it.
    Contact& contact = contacts_[id];
    contact.position = position;
    const Ref<UiElement> target = pressTargetAt(position);
    if (target.empty())
        return;
    UiElement& element = target.get();
    const PixelRect rect = rectOf(element.object());
    // Stays false if pressBegan faults, and the contact then presses nothing.
    bool taken = false;
    guarded(element, [&] { taken = element.pressBegan(UiContact{id, position, {}}, rect); });
    if (taken)
        contact.pressed = target;
}

Ref<UiElement> UiService::pressTargetAt(Vec2 point) const {
    const Ref<UiElement> hit = elementAt(point);
    if (hit.empty())
        return {};
    // Climbs from the object that was hit. For a picture inside a button, the picture's object has
    // no press handler, so the parent's UiButton is returned. Switched-off handlers are passed
    // over, but a button that is merely not interactable is still found, and then refuses the
    // press.
    for (const SceneObject* at = &hit->object(); at != nullptr;) {
        for (std::size_t i = 0; i < at->componentCount(); ++i) {
            UiElement* element = showingElementAt(*at, i);
            if (element != nullptr && element->handlesPress()) {
                return Ref<UiElement>::fromChecked(element->ref());
            }
        }
        const ObjectRef parent = at->parent();
        at = parent.empty() ? nullptr : &parent.get();
    }
    return {};
}

void UiService::forEachShowing(
    const std::function<void(UiElement&, const PixelRect&)>& visit) const {
    const float scale = interfaceScaleOf(engine_.screenSize());
    // A std::function, so that the lambda can call itself by name.
    const std::function<void(const SceneObject&, const PixelRect&)> visitTree =
        [&](const SceneObject& object, const PixelRect& parentRect) {
            // An inactive object hides its whole subtree.
            if (!object.activeSelf())
                return;
            // Needed even for objects without elements, as their children are laid out inside it.
            const PixelRect rect = layoutInParent(object, parentRect, scale);
            for (std::size_t i = 0; i < object.componentCount(); ++i) {
                if (UiElement* element = showingElementAt(object, i))
                    visit(*element, rect);
            }
            for (const ObjectRef& child : object.children())
                visitTree(*child, rect);
        };
    const PixelRect screen{{0.0f, 0.0f}, engine_.screenSize()};
    for (const ObjectRef& root : engine_.activeScene().rootObjects())
        visitTree(*root, screen);
}

bool UiService::guarded(UiElement& element, const std::function<void()>& handler) {
    return engine_.runGuarded(element, "press handler", handler);
}

}  // namespace engine
