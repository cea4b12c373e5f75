#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/asset_library.h"
#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/delayed_calls.h"
#include "platform/core/engine_config.h"
#include "platform/core/frame_clock.h"
#include "platform/core/interned_strings.h"
#include "platform/core/lasting_state.h"
#include "platform/core/missing_reference_error.h"
#include "platform/core/object_remap.h"
#include "platform/core/object_template.h"
#include "platform/core/operation_argument.h"
#include "platform/core/scene.h"
#include "platform/core/scene_director.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence_runner.h"
#include "platform/core/service.h"
#include "platform/log/log.h"
#include "platform/math/vec2.h"
#include "platform/preferences/preference_store.h"
#include "platform/random/random.h"

namespace engine {

/// Which trigger event a physics service delivers.
enum class TriggerPhase { enter, stay, leave };
/// Which pointer event an input service delivers.
enum class PointerPhase { over, leave };

/// The engine: owns the scenes, the frame loop, time, random numbers, the log, the assets, the
/// component types and the services. No globals: independent engines can live side by side.
///
/// One frame (runFrame), in this order:
///   1. services poll input
///   2. components that became active and have not started: onStart
///   3. zero or more fixed steps of 0.02 s: components' onFixedStep, then the physics service
///      steps and delivers trigger events
///   4. components' onFrame
///   5. timed sequences whose waits are over, then delayed calls that fell due
///   6. services: pointer events, animation, navigation crowd, audio
///   7. services render (skipped headless)
///   8. objects and components scheduled for destruction go, then a requested scene change
///
/// Every handler runs guarded: an exception derived from std::exception (a missing
/// reference above all) stops that handler only; one error line names the object, the
/// component and the handler; identical lines repeated every frame are folded with a count.
class Engine {
  public:
    explicit Engine(EngineConfig config);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    /// Unloads the active scene (services are told), then reports folded log counts.
    ~Engine();

    // ---- Frames --------------------------------------------------------------------------------

    /// Runs one frame of `frameSeconds` (steps 1 to 8 above).
    void runFrame(float frameSeconds);
    const FrameClock& time() const { return clock_; }
    bool headless() const { return config_.headless; }
    const EngineConfig& config() const { return config_; }

    /// Pauses the game, or lets it go on, from the start of the next frame: a frame is paused
    /// or not as a whole. While paused the game clock stands (frame time 0, no fixed steps),
    /// only frame handlers of types that run while paused are called, timed sequences, delayed
    /// calls and late-frame services (pointer, animation, crowd, audio) wait, and rendering
    /// and the user interface go on. Going on continues exactly where the pause began. A scene
    /// change ends a pause.
    void setPaused(bool paused) { pauseRequested_ = paused; }
    /// Whether this frame is paused.
    bool paused() const { return clock_.paused(); }
    /// Whether the next frame will be paused, as asked.
    bool pauseRequested() const { return pauseRequested_; }

    /// The player asked to leave the game; the program's run loop ends after this frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// A screen (or window) of this many pixels unless told otherwise, also in headless runs.
    static constexpr Vec2 kDefaultScreenSize{1920.0f, 1080.0f};
    /// The screen in pixels, as camera rays through screen points and pointer positions see it.
    Vec2 screenSize() const { return screenSize_; }
    /// Negative or non-finite sides count as 0.
    void setScreenSize(Vec2 size);

    // ---- Owned parts ---------------------------------------------------------------------------

    Log& log() { return log_; }
    Random& random() { return random_; }
    /// The preference store in the data folder (in memory when there is none).
    PreferenceStore& preferences() { return preferences_; }
    ComponentRegistry& components() { return registry_; }
    const ComponentRegistry& components() const { return registry_; }
    AssetLibrary& assets() { return assets_; }
    SceneDirector& scenes() { return scenes_; }
    Scene& activeScene() { return scenes_.active(); }
    /// The value of kind T that lives as long as this engine, across scene changes (see
    /// LastingState): where class-wide values of game components are kept.
    template <typename T>
    T& lasting() {
        return lasting_.get<T>();
    }

    // ---- Services ------------------------------------------------------------------------------

    /// Adds a service; the engine owns it from now on and calls its hooks.
    template <typename S>
    S& addService(std::unique_ptr<S> service);
    /// The service of type S (or derived); throws MissingReferenceError when there is none,
    /// so that a component using a missing service fails as one handler, not as a crash.
    template <typename S>
    S& service();
    /// The service of type S, or null.
    template <typename S>
    S* findService();

    // ---- Objects of the active scene -----------------------------------------------------------

    ObjectRef createObject(std::string name);
    /// The first object named `name` in the active scene, active or not; else empty.
    ObjectRef findObject(std::string_view name) const;
    template <typename T>
    std::vector<Ref<T>> findComponents() const {
        return scenes_.active().findComponents<T>();
    }

    /// Copies a template into the active scene at a world position and rotation, optionally
    /// under a parent. Its components start at step 2 of the next frame. Throws
    /// MissingReferenceError for an empty template or a destroyed parent.
    ObjectRef copy(const TemplateRef& original, Vec3 position, Rotation rotation,
                   ObjectRef parent = {});
    /// Copies an object of a scene (with its children) in the same way.
    ObjectRef copy(const SceneObject& original, Vec3 position, Rotation rotation,
                   ObjectRef parent = {});

    /// Destroys an object (with its children and components) at the end of this frame, or at
    /// the end of the frame in which `delaySeconds` have passed. Nothing for an empty or
    /// already destroyed reference.
    void destroy(ObjectRef object, float delaySeconds = 0.0f);
    void destroy(ComponentRef component, float delaySeconds = 0.0f);
    /// Destroys at once: the object leaves its parent and the scene now, and references to it
    /// read as destroyed; its memory lasts until the end of the frame, so a handler that
    /// destroys its own object can still finish.
    void destroyNow(ObjectRef object);
    void destroyNow(ComponentRef component);

    // ---- Calls by name and guarded dispatch ----------------------------------------------------

    /// Calls a described operation of a component by name, guarded (animation events, UI
    /// buttons). An integer argument is accepted where a float is taken. An unknown name or a
    /// wrong argument logs an error. Returns whether the operation ran without fault.
    bool callOperation(Component& component, std::string_view name,
                       const OperationArgument& argument = {});

    /// Delivers a trigger event to every started, enabled component on `receiver`, each
    /// guarded. Nothing if `receiver` is inactive or destroyed.
    void deliverTrigger(SceneObject& receiver, TriggerPhase phase, const TriggerContact& contact);
    /// Delivers a pointer event in the same way.
    void deliverPointer(SceneObject& receiver, PointerPhase phase);

    /// The object whose handler sent the named message being delivered now (see
    /// SceneObject::deliverMessage); empty outside a delivery or when no handler sent it.
    ObjectRef messageSender() const { return messageSender_; }

    /// Runs `body` as a handler of `component` named `handler` (e.g. "frame handler"): an
    /// exception derived from std::exception is logged as one error line and swallowed.
    /// Returns false after a fault.
    template <typename Body>
    bool runGuarded(const Component& component, std::string_view handler, Body&& body);

  private:
    friend class Component;
    friend class SceneObject;
    friend class SceneDirector;
    friend class SequenceRunner;
    friend class DelayedCalls;

    struct ServiceLookup {
        const void* typeKey;  ///< &kServiceTypeKey<S>
        void* found;          ///< the S*, or null
    };

    struct ScheduledDestruction {
        ObjectRef object;
        ComponentRef component;
        double dueAt = 0.0;
    };

    /// Opens the data folder's log file and preference store.
    void openDataDirectory();
    void reportFault(const Component& component, std::string_view handler, std::string_view what);
    template <typename Hook>
    void forEachService(std::string_view hook, Hook&& hook_body);
    void insertService(std::unique_ptr<Service> service);

    // Frame steps.
    void startPendingComponents();
    /// Runs `handler` on each started, effectively active component of `components`.
    template <typename Handler>
    void dispatch(std::vector<Component*>& components, std::string_view handlerName,
                  Handler&& handler);
    void endOfFrame();

    // Life of components and objects.
    void attach(SceneObject& object, RefAnchor::Owned<Component> component,
                const ComponentType& type);
    /// Brings onActivated/onDeactivated in line with the component's state.
    void refreshActivation(Component& component);
    void refreshActivationBelow(SceneObject& object);
    /// `root` and its descendants, parents before children.
    static std::vector<SceneObject*> subtreeOf(SceneObject& root);
    void destroyObjectNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    /// Copies the tree of `original` into the active scene (see copy()), its root at the
    /// scene root, with the active flags of the copies not yet brought in line.
    SceneObject& copyTree(const SceneObject& original);
    /// Destroys every object of the active scene, telling services (scene change, shutdown).
    void unloadActiveScene();
    /// A scene just became active: its components start next frame, then services hear of it.
    void sceneActivated();

    EngineConfig config_;
    Log log_;
    PreferenceStore preferences_;  ///< reports failed saves to log_, so declared after it
    FrameClock clock_;
    Random random_;
    ComponentRegistry registry_;
    /// The tags of the objects of every scene, templates' included: declared before the assets
    /// and scenes, so that it outlives every object.
    InternedStrings tags_;
    AssetLibrary assets_;
    LastingState lasting_;
    std::vector<std::unique_ptr<Service>> services_;
    /// Earlier findService answers by type (null included), cleared when a service is added.
    std::vector<ServiceLookup> serviceLookups_;
    SequenceRunner sequences_;
    DelayedCalls delayedCalls_;
    std::vector<ScheduledDestruction> destructions_;
    // Working lists of copyTree.
    ObjectRemap copyRemap_;
    std::vector<std::pair<const Component*, Component*>> copiedComponents_;
    std::vector<std::pair<const SceneObject*, SceneObject*>> copyPending_;
    std::uint64_t nextObjectId_ = 1;
    SceneDirector scenes_;
    bool sceneLoadedPending_ = false;
    bool inFrame_ = false;
    bool pauseRequested_ = false;
    bool quitRequested_ = false;
    /// The component whose handler runs now (innermost), for messages to name their sender.
    const Component* runningComponent_ = nullptr;
    ObjectRef messageSender_;
    Vec2 screenSize_ = kDefaultScreenSize;
};

// ---- Template definitions ----------------------------------------------------------------------

template <typename S>
S& Engine::addService(std::unique_ptr<S> service) {
    static_assert(std::is_base_of_v<Service, S>, "services derive from engine::Service");
    S& added = *service;
    insertService(std::move(service));
    return added;
}

/// Its address stands for the type S in the engine's service lookups: unlike a type_info, it
/// compares as one pointer.
template <typename S>
inline constexpr char kServiceTypeKey = 0;

template <typename S>
S* Engine::findService() {
    const void* key = &kServiceTypeKey<S>;
    for (const ServiceLookup& lookup : serviceLookups_) {
        if (lookup.typeKey == key)
            return static_cast<S*>(lookup.found);
    }
    S* found = nullptr;
    for (const auto& service : services_) {
        if ((found = dynamic_cast<S*>(service.get())) != nullptr)
            break;
    }
    serviceLookups_.push_back({key, found});
    return found;
}

template <typename S>
S& Engine::service() {
    if (S* found = findService<S>())
        return *found;
    throw MissingReferenceError("the engine has no " + readableTypeName(typeid(S)) + " service");
}

template <typename Body>
bool Engine::runGuarded(const Component& component, std::string_view handler, Body&& body) {
    const Component* outer = std::exchange(runningComponent_, &component);
    try {
        std::forward<Body>(body)();
        runningComponent_ = outer;
        return true;
    } catch (const std::exception& error) {
        runningComponent_ = outer;
        reportFault(component, handler, error.what());
        return false;
    }
}

}  // namespace engine
