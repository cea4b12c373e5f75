/*
 * Drives the game one frame at a time and carries out the changes that handlers ask for. runFrame
 * fixes the order: pause change, input, starting of waiting components, fixed steps, frame
 * handlers, timed work, rendering and endOfFrame. Destruction has two stages: things are marked
 * destroyed and their handlers and services told, while the scene's lists keep their entries until
 * they are compacted at the end of the frame. This lets loops over those lists go on while
 * handlers destroy components. Component handlers run through runGuarded and service hooks through
 * forEachService.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/files/data_directory.h"
#include "platform/log/file_log_sink.h"
#include "platform/log/terminal_log_sink.h"

namespace engine {
namespace {

/// Sums of frame times drift by rounding; a destruction counts as due this close to its time.
constexpr double kDestructionDueTolerance = 1e-7;

// The test is for presence, not value, so a given seed of 0 is used like any other. Without one,
// Random picks its own, which the constructor reads back for the log.
Random makeRandom(const std::optional<std::uint64_t>& seed) {
    return seed ? Random(*seed) : Random();
}

}  // namespace

std::vector<SceneObject*> Engine::subtreeOf(SceneObject& root) {
    std::vector<SceneObject*> all{&root};
    // Goes by index because the vector grows while it is walked. Parents always land before their
    // children, an order that destroyObjectNow relies on when it walks the result backwards.
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (SceneObject* child : all[i]->children_)
            all.push_back(child);
    }
    return all;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      preferences_(PreferenceStore::inMemory()),
      random_(makeRandom(config_.seed)),
      assets_(*this, config_.assetsDirectory),
      sequences_(*this),
      delayedCalls_(*this),
      scenes_(*this) {
    if (config_.logToTerminal)
        log_.addSink(std::make_shared<TerminalLogSink>());
    // Comes before the seed is logged, so that a log file in the data folder has been added as a
    // sink by then.
    openDataDirectory();
    // Must follow openDataDirectory, which may replace preferences_ with the store read from disk;
    // set earlier, the sink would go to the store being replaced.
    preferences_.setErrorSink([this](const std::string& message) { log_.error(message); });
    if (!config_.seed) {
        log_.info("random numbers from seed " + std::to_string(random_.seed()) +
                  " (give --seed to repeat this run)");
    }
    sceneActivated();
}

void Engine::openDataDirectory() {
    if (config_.dataDirectory.empty())
        return;
    const std::optional<std::string> problem = prepareDataDirectory(config_.dataDirectory);
    std::error_code error;
    // With no folder at all, preferences_ stays the in-memory store the constructor made. The
    // error_code overload keeps a failed lookup from throwing.
    if (problem && !std::filesystem::is_directory(config_.dataDirectory, error)) {
        log_.warning(*problem + "; nothing will be saved in this run");
        return;
    }
    // A folder that exists but cannot be written (read-only, full) keeps no log, yet its store
    // still holds the player's progress: it is read, and the store says once that nothing
    // will be saved.
    if (!problem) {
        std::string logError;
        if (auto file = FileLogSink::open(config_.dataDirectory / kLogFileName, logError))
            log_.addSink(std::shared_ptr<LogSink>(std::move(file)));
        else
            log_.warning(logError);
    }
    // Asking for stores in memory affects only the preferences: the log file added above remains
    // in use.
    if (config_.storesInMemory) {
        if (problem)
            log_.warning(*problem + "; nothing will be saved in this run");
        return;
    }
    auto opened = PreferenceStore::open(config_.dataDirectory / kPreferencesFileName);
    // At most one of the two warnings is given, and the store's own message takes precedence over
    // the folder's.
    if (opened.warning)
        log_.warning(*opened.warning);
    else if (problem)
        log_.warning(*problem + "; nothing will be saved in this run");
    preferences_ = std::move(opened.store);
}

Engine::~Engine() {
    // Runs while all members still exist, because the handlers and services told of the unloading
    // may use them. The flush comes last to take in whatever they logged.
    unloadActiveScene();
    log_.flush();
}

// ---- Frames ------------------------------------------------------------------------------------

void Engine::runFrame(float frameSeconds) {
    assert(!inFrame_ && "runFrame called from inside a frame");
    inFrame_ = true;
    // A request made in the middle of a frame takes effect here at the start of the next one,
    // before input or any handler, and the local copy below keeps one answer for the whole frame.
    if (pauseRequested_ != clock_.paused()) {
        clock_.setPaused(pauseRequested_);
        forEachService("pause change",
                       [&](Service& service) { service.onPauseChanged(pauseRequested_); });
    }
    const bool paused = clock_.paused();
    const int fixedSteps = clock_.beginFrame(frameSeconds);

    forEachService("input polling", [](Service& service) { service.onPollInput(); });

    // Starting comes ahead of the fixed steps and frame handlers, so a component started here can
    // get its first onFrame in this same frame. Services hear of a loaded scene only after its
    // waiting components have been through their start.
    startPendingComponents();
    if (sceneLoadedPending_) {
        // Cleared before the hooks run, so that a scene activated by one of them can set it again
        // for the next frame.
        sceneLoadedPending_ = false;
        Scene& scene = activeScene();
        forEachService("scene loaded", [&](Service& service) { service.onSceneLoaded(scene); });
    }

    // A short frame may bring no fixed step and a long one several; each step runs the full
    // sequence of service, component and service hooks.
    for (int step = 0; step < fixedSteps; ++step) {
        clock_.setInFixedStep(true);
        const float seconds = FrameClock::kFixedStep;
        forEachService("before fixed step",
                       [&](Service& service) { service.onBeforeFixedStep(seconds); });
        dispatch(activeScene().components_.withFixedStepHandler(), "fixed-step handler",
                 [](Component& component) { component.onFixedStep(); });
        forEachService("after fixed step",
                       [&](Service& service) { service.onAfterFixedStep(seconds); });
        clock_.setInFixedStep(false);
    }

    dispatch(activeScene().components_.withFrameHandler(), "frame handler",
             [paused](Component& component) {
                 if (!paused || component.type().runsWhilePaused())
                     component.onFrame();
             });

    // Sequences resume before delayed calls, and both before the late hooks. A pause holds back
    // all three, but not rendering or endOfFrame, so destructions that are due still happen while
    // paused.
    if (!paused) {
        sequences_.resumeDue();
        delayedCalls_.runDue();
        const float frameTime = clock_.frameTime();
        forEachService("late frame", [&](Service& service) { service.onLateFrame(frameTime); });
    }
    if (!config_.headless)
        forEachService("render", [](Service& service) { service.onRender(); });

    endOfFrame();
    inFrame_ = false;
}

// Negative, infinite and NaN sides become 0: a size of 1280 by -5 is stored as 1280 by 0.
void Engine::setScreenSize(Vec2 size) {
    const auto side = [](float pixels) {
        return std::isfinite(pixels) && pixels > 0.0f ? pixels : 0.0f;
    };
    screenSize_ = {side(size.x), side(size.y)};
}

void Engine::startPendingComponents() {
    // Components attached or woken from here on start in the next frame.
    for (Component* waiting : activeScene().components_.takeWaitingToStart()) {
        Component& component = *waiting;
        component.waitingToStart_ = false;
        // One that cannot start now is woken again when it is switched on or its object
        // becomes active (refreshActivation).
        if (!component.activeAndEnabled())
            continue;
        // Both flags are set before the handler runs. If onActivated leads to its own component
        // being switched off, refreshActivation then sees an active component and runs the
        // matching onDeactivated.
        component.started_ = true;
        component.activated_ = true;
        runGuarded(component, "activation handler", [&] { component.onActivated(); });
        // The activation handler may have destroyed or switched off its own component, so the
        // state is checked again before the start handler.
        if (component.destroyed_ || !component.activeAndEnabled())
            continue;
        // The refreshes and onStart share one guarded call: an exception from a refresh skips the
        // remaining refreshes and onStart.
        runGuarded(component, "start handler", [&] {
            for (const FieldInfo& field : component.type().fields()) {
                if (field.refresh)
                    field.refresh(component);
            }
            component.onStart();
        });
    }
}

template <typename Handler>
void Engine::dispatch(std::vector<Component*>& components, std::string_view handlerName,
                      Handler&& handler) {
    // Components attached from here on get the handler from the next frame on.
    const std::size_t count = components.size();
    // Walks by index because a handler may attach components and make the vector reallocate. The
    // fixed count holds only while nothing shrinks the list during the pass; removal waits for the
    // compaction in endOfFrame.
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *components[i];
        if (!component.started_ || !component.activeAndEnabled())
            continue;
        runGuarded(component, handlerName, [&] { handler(component); });
    }
}

void Engine::endOfFrame() {
    const double now = clock_.preciseClock() + kDestructionDueTolerance;
    // Due entries are taken out first, since handlers run by a destruction may call destroy and
    // add to destructions_. What they add waits for a later endOfFrame. The tolerance counts an
    // entry due at 12.5 as due when the clock reads 12.49999995.
    std::vector<ScheduledDestruction> due;
    std::erase_if(destructions_, [&](ScheduledDestruction& entry) {
        if (entry.dueAt > now)
            return false;
        due.push_back(std::move(entry));
        return true;
    });
    // Each entry fills one of its two references and leaves the other empty. The alive checks also
    // pass over targets that an earlier entry of this batch has already destroyed.
    for (const ScheduledDestruction& entry : due) {
        if (entry.object.alive())
            destroyObjectNow(entry.object.get());
        if (entry.component.alive())
            destroyComponentNow(entry.component.get());
    }
    // Compaction must follow the destructions, and no loop over the component lists may be under
    // way here, as entries can disappear from them.
    activeScene().compact();
    scenes_.endOfFrame();
    log_.endFrame();
}

// ---- Services ----------------------------------------------------------------------------------

void Engine::insertService(std::unique_ptr<Service> service) {
    serviceLookups_.clear();  // a lookup that found nothing, or a base type, may find this one
    const int order = service->order();
    // Finds the first service with a strictly greater order, so equals keep the order they were
    // added in: with 0, 10 and 20 present, another 10 goes just before the 20.
    const auto after = std::find_if(services_.begin(), services_.end(),
                                    [&](const auto& other) { return other->order() > order; });
    services_.insert(after, std::move(service));
}

template <typename Hook>
void Engine::forEachService(std::string_view hook, Hook&& hookBody) {
    // The index and the size read on each turn keep the loop valid if a hook adds a service and
    // the vector reallocates. A standard exception is logged and the next service still gets its
    // turn.
    for (std::size_t i = 0; i < services_.size(); ++i) {
        Service& service = *services_[i];
        try {
            hookBody(service);
        } catch (const std::exception& error) {
            log_.error("the " + std::string(service.name()) + " service failed in " +
                       std::string(hook) + ": " + error.what());
        }
    }
}

// ---- Objects -----------------------------------------------------------------------------------

ObjectRef Engine::createObject(std::string name) {
    return activeScene().createObject(std::move(name));
}

ObjectRef Engine::findObject(std::string_view name) const {
    return scenes_.active().findObject(name);
}

void Engine::attach(SceneObject& object, RefAnchor::Owned<Component> component,
                    const ComponentType& type) {
    component->object_ = &object;
    component->type_ = &type;
    // Taken before the move below hands ownership to the scene's list. The object only links the
    // component, and its object_ and type_ are already set when either of them sees it.
    Component& attached = *component;
    object.scene_->components_.add(std::move(component));
    object.appendComponent(attached);
    object.noteChange();
}

ObjectRef Engine::copy(const TemplateRef& original, Vec3 position, Rotation rotation,
                       ObjectRef parent) {
    return copy(original.get().root(), position, rotation, std::move(parent));
}

ObjectRef Engine::copy(const SceneObject& original, Vec3 position, Rotation rotation,
                       ObjectRef parent) {
    // A parent that cannot take the copy fails before anything is made.
    if (!parent.empty() && parent->scene_ != &activeScene()) {
        throw std::invalid_argument("a copy cannot be put under \"" + parent->name() +
                                    "\", which is not in the active scene");
    }
    if (original.destroyed()) {
        throw MissingReferenceError("cannot copy the destroyed object \"" + original.name() + "\"");
    }
    SceneObject& made = copyTree(original);
    // The copy and its components are new, so nothing of setParent's is needed but the link:
    // it cannot be its parent's ancestor, and none of its components has started.
    if (!parent.empty()) {
        made.parent_ = &parent.get();
        made.parent_->children_.pushBack(&made);
    }
    // The given position and rotation replace those copied from the original's root, whose scale
    // and own active setting are kept.
    made.refreshActiveInHierarchy();
    made.setPosition(position);
    made.setRotation(rotation);
    return made.ref();
}

// Works in two passes: the first makes every object and component with constructor defaults and
// notes each pair in the remap, the second copies the fields. The new objects go to the active
// scene, whichever scene the original is in.
SceneObject& Engine::copyTree(const SceneObject& original) {
    Scene& scene = activeScene();
    // Lists kept from copy to copy: a level copies its wall template thousands of times, and
    // nothing run from here copies again.
    ObjectRemap& remap = copyRemap_;
    auto& copiedComponents = copiedComponents_;
    auto& pending = copyPending_;
    remap.clear();
    copiedComponents.clear();
    pending.clear();
    SceneObject* root = nullptr;

    // Depth first with an explicit stack: (original, parent of its copy).
    pending.emplace_back(&original, nullptr);
    while (!pending.empty()) {
        // The pair is copied out, not referenced, because pop_back and the later emplace_back
        // calls would invalidate a reference into the stack.
        const auto [from, copyParent] = pending.back();
        pending.pop_back();
        SceneObject& to = scene.makeObject(from->name_);
        // Tags are numbered per engine: one of another engine's is taken on by its text.
        if (&from->engine() == this)
            to.tag_ = from->tag_;
        else
            to.setTag(from->tag());
        to.layer_ = from->layer_;
        to.activeSelf_ = from->activeSelf_;
        to.localPosition_ = from->localPosition_;
        to.localRotation_ = from->localRotation_;
        to.localScale_ = from->localScale_;
        if (copyParent != nullptr) {
            to.parent_ = copyParent;
            copyParent->children_.pushBack(&to);
        } else {
            root = &to;
        }
        remap.add(*from, to);
        for (const Component* component = from->firstComponent_; component != nullptr;
             component = component->nextOnObject_) {
            if (component->destroyed_)
                continue;
            auto fresh = component->type().create();
            // Written straight to the member before attaching, so a copy that starts switched off
            // is already so when the scene and object receive it.
            fresh->enabled_ = component->enabled_;
            Component& freshComponent = *fresh;
            remap.add(*component, freshComponent);
            attach(to, std::move(fresh), component->type());
            copiedComponents.emplace_back(component, &freshComponent);
        }
        // Pushed in reverse because the stack gives back the last one first: for children A and B,
        // B is pushed and then A, so A is copied first and the copies keep the original order.
        for (auto child = from->children_.rbegin(); child != from->children_.rend(); ++child) {
            if (!(*child)->destroyed_)
                pending.emplace_back(*child, &to);
        }
    }
    // Waits until the whole tree exists, so that a field referring to an object or component
    // copied later than its owner can still be matched to that copy.
    for (const auto& [from, to] : copiedComponents) {
        for (const FieldInfo& field : from->type().fields())
            field.copy(*from, *to, remap);
    }
    return *root;
}

// Only notes the request; endOfFrame carries it out, even with no delay, so the object stays
// usable for the rest of the handler that asked. An empty or dead reference is ignored.
void Engine::destroy(ObjectRef object, float delaySeconds) {
    if (!object.alive())
        return;
    const double delay = FrameClock::delayOf(delaySeconds);
    destructions_.push_back({std::move(object), {}, clock_.preciseClock() + delay});
}

void Engine::destroy(ComponentRef component, float delaySeconds) {
    if (!component.alive())
        return;
    const double delay = FrameClock::delayOf(delaySeconds);
    destructions_.push_back({{}, std::move(component), clock_.preciseClock() + delay});
}

void Engine::destroyNow(ObjectRef object) {
    if (object.alive())
        destroyObjectNow(object.get());
}

void Engine::destroyNow(ComponentRef component) {
    if (component.alive())
        destroyComponentNow(component.get());
}

void Engine::destroyObjectNow(SceneObject& object) {
    if (object.destroyed_)
        return;
    const std::vector<SceneObject*> subtree = subtreeOf(object);
    // Everything reads as destroyed before anyone hears of it.
    for (SceneObject* member : subtree)
        member->destroyed_ = true;
    object.scene_->noteDestruction();
    // Backwards through a list with parents first means children go before their parents.
    for (auto member = subtree.rbegin(); member != subtree.rend(); ++member) {
        // Handlers below may change the list.
        for (Component* component : (*member)->componentsNow())
            destroyComponentNow(*component);
        if ((*member)->scene_->running_) {
            forEachService("object destruction",
                           [&](Service& service) { service.onObjectDestroyed(**member); });
        }
    }
    // Only the top object is cut from its parent; the links inside the destroyed subtree are left
    // as they are.
    if (object.parent_ != nullptr) {
        object.parent_->children_.remove(&object);
        object.parent_ = nullptr;
        object.refreshActiveInHierarchy();
    }
}

void Engine::destroyComponentNow(Component& component) {
    if (component.destroyed_)
        return;
    // Set before any handler runs, so a handler that destroys its own component again returns at
    // the check above.
    component.destroyed_ = true;
    component.object_->scene_->noteDestruction();
    // Only a component whose activation was recorded hears onDeactivated, which keeps the two
    // handlers paired.
    if (component.activated_) {
        component.activated_ = false;
        runGuarded(component, "deactivation handler", [&] { component.onDeactivated(); });
    }
    // Follows the deactivation handler, so sequences and delayed calls that the handler itself
    // began for this component are dropped too.
    sequences_.stopAll(component);
    delayedCalls_.cancelAll(component);
    SceneObject& object = *component.object_;
    if (object.scene_->running_) {
        forEachService("component destruction",
                       [&](Service& service) { service.onComponentDestroyed(component); });
    }
    // When the whole object is going, its component links are left alone and only a component
    // destroyed singly is unlinked.
    if (!object.destroyed_) {
        object.noteChange();
        // The scene's list keeps the component alive until the end of the frame.
        object.unlinkComponent(component);
    }
}

// Brings the activation handlers in line after a change of state. A component that has not started
// is only queued here: active stays false for it, and startPendingComponents runs its first
// onActivated.
void Engine::refreshActivation(Component& component) {
    if (!component.started_ && component.activeAndEnabled())
        component.object_->scene_->components_.wake(component);
    const bool active =
        component.started_ && component.activeAndEnabled() && component.object_->scene_->running_;
    if (active == component.activated_)
        return;
    // Recorded before the handler, so a nested call for the same component compares with the new
    // state and does not run the same handler again.
    component.activated_ = active;
    if (active) {
        runGuarded(component, "activation handler", [&] { component.onActivated(); });
    } else {
        runGuarded(component, "deactivation handler", [&] { component.onDeactivated(); });
    }
}

void Engine::refreshActivationBelow(SceneObject& object) {
    // The subtree is listed in full before any handler runs, so handlers that add or remove
    // children do not disturb the walk.
    for (SceneObject* member : subtreeOf(object)) {
        // Components that have not started run no handler here; only where one has started
        // may activation handlers attach or destroy components, so only there is a snapshot
        // of the list needed.
        bool anyStarted = false;
        for (const Component* at = member->firstComponent_; at != nullptr; at = at->nextOnObject_)
            anyStarted = anyStarted || at->started_;
        if (!anyStarted) {
            for (Component* at = member->firstComponent_; at != nullptr; at = at->nextOnObject_)
                refreshActivation(*at);
            continue;
        }
        for (Component* component : member->componentsNow())
            refreshActivation(*component);
    }
}

void Engine::unloadActiveScene() {
    Scene& scene = activeScene();
    forEachService("scene unloading", [&](Service& service) { service.onSceneUnloading(scene); });
    for (const ObjectRef& root : scene.rootObjects())
        destroyNow(root);
    // Stays true until the roots are gone, because the destroy functions tell services only about
    // objects of a running scene.
    scene.running_ = false;
}

void Engine::sceneActivated() {
    activeScene().running_ = true;
    // Taken up by the next runFrame to reach that check, after waiting components have been
    // started.
    sceneLoadedPending_ = true;
    // A new scene starts running, whatever the old one was doing; its first frame is not paused.
    pauseRequested_ = false;
}

// ---- Calls by name and dispatch ----------------------------------------------------------------

bool Engine::callOperation(Component& component, std::string_view name,
                           const OperationArgument& argument) {
    const std::string where = component.type().name() + " on \"" + component.object().path() + "\"";
    const OperationInfo* operation = component.type().findOperation(name);
    if (operation == nullptr) {
        log_.error(where + " has no operation \"" + std::string(name) + "\"");
        return false;
    }
    if (component.destroyed_) {
        log_.error(where + " is destroyed; its operation \"" + std::string(name) +
                   "\" was not called");
        return false;
    }
    // Copied so that it can be converted: an int32 3 becomes 3.0f for an operation that takes a
    // number. Nothing else is converted, so a float given to an int32 operation is refused below.
    OperationArgument given = argument;
    if (operation->argument == ArgumentKind::number &&
        std::holds_alternative<std::int32_t>(given)) {
        given = static_cast<float>(std::get<std::int32_t>(given));
    }
    if (argumentKindOf(given) != operation->argument) {
        // Indexed by the value of ArgumentKind, so the texts must stay in the order of that enum.
        static constexpr const char* kKinds[] = {"no argument", "an int32", "a float", "a string"};
        log_.error("the operation \"" + std::string(name) + "\" of " + where + " takes " +
                   kKinds[static_cast<int>(operation->argument)] + ", not " +
                   kKinds[static_cast<int>(argumentKindOf(given))]);
        return false;
    }
    return runGuarded(component, "operation \"" + std::string(name) + "\"",
                      [&] { operation->invoke(component, given); });
}

void Engine::deliverTrigger(SceneObject& receiver, TriggerPhase phase,
                            const TriggerContact& contact) {
    if (receiver.destroyed_ || !receiver.activeInHierarchy())
        return;
    // Indexed by phase: the names must follow the order of TriggerPhase.
    static constexpr const char* kNames[] = {"trigger enter handler", "trigger stay handler",
                                             "trigger leave handler"};
    // Goes through a snapshot because a handler may attach or destroy components. Each one's state
    // is checked at its own turn, so a component switched off by an earlier handler is passed
    // over.
    for (Component* component : receiver.componentsNow()) {
        if (!component->started_ || !component->activeAndEnabled())
            continue;
        runGuarded(*component, kNames[static_cast<int>(phase)], [&] {
            switch (phase) {
                case TriggerPhase::enter:
                    component->onTriggerEnter(contact);
                    break;
                case TriggerPhase::stay:
                    component->onTriggerStay(contact);
                    break;
                case TriggerPhase::leave:
                    component->onTriggerLeave(contact);
                    break;
            }
        });
    }
}

void Engine::deliverPointer(SceneObject& receiver, PointerPhase phase) {
    if (receiver.destroyed_ || !receiver.activeInHierarchy())
        return;
    for (Component* component : receiver.componentsNow()) {
        if (!component->started_ || !component->activeAndEnabled())
            continue;
        // Every phase other than over is delivered as a leave, so a new PointerPhase value would
        // need its own branch here.
        if (phase == PointerPhase::over) {
            runGuarded(*component, "pointer over handler", [&] { component->onPointerOver(); });
        } else {
            runGuarded(*component, "pointer leave handler", [&] { component->onPointerLeave(); });
        }
    }
}

// For a DoorLock on the object at path Gate, the line reads "Gate" DoorLock start handler:
// followed by the error text.
void Engine::reportFault(const Component& component, std::string_view handler,
                         std::string_view what) {
    log_.error("\"" + component.object().path() + "\" " + component.type().name() + " " +
               std::string(handler) + ": " + std::string(what));
}

}  // namespace engine
