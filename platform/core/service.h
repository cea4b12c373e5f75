#pragma once

#include <string_view>

namespace engine {

class Component;
class Engine;
class Scene;
class SceneObject;

/// An engine subsystem (physics, navigation, audio, animation, input, user interface) that the
/// engine calls at its places in the frame. Derive from it, override the hooks you need, and
/// add it with Engine::addService; components reach it with engine().service<T>().
///
/// Frame order (see engine.h): 1 onPollInput; 2 components start; 3 per fixed step:
/// onBeforeFixedStep, components' fixed-step handlers, onAfterFixedStep (physics steps and
/// then delivers trigger events through Engine::deliverTrigger); 4 frame handlers; 5 sequences
/// and delayed calls; 6 onLateFrame (pointer events, animation, crowd, audio); 7 onRender
/// (not in headless runs); 8 destruction, then scene changes.
///
/// Within each hook, services run by ascending order(), then in the order they were added.
/// An exception leaving a hook is logged as an error of the service; the frame goes on.
class Service {
  public:
    virtual ~Service() = default;

    /// Names the service in messages, e.g. "physics".
    virtual std::string_view name() const = 0;
    /// Position among the services within each hook; lower runs first.
    virtual int order() const { return 0; }

    virtual void onPollInput() {}
    virtual void onBeforeFixedStep(float stepSeconds) { (void)stepSeconds; }
    virtual void onAfterFixedStep(float stepSeconds) { (void)stepSeconds; }
    virtual void onLateFrame(float frameSeconds) { (void)frameSeconds; }
    virtual void onRender() {}

    /// A scene became active and its components have started (step 2 of its first frame):
    /// the place to bake navigation from the scene's geometry.
    virtual void onSceneLoaded(Scene& scene) { (void)scene; }
    /// The active scene is about to go; its objects are still there.
    virtual void onSceneUnloading(Scene& scene) { (void)scene; }
    /// A component or object of the active scene is being destroyed (also when its scene
    /// unloads). It is still readable; references to it already read as destroyed.
    virtual void onComponentDestroyed(Component& component) { (void)component; }
    virtual void onObjectDestroyed(SceneObject& object) { (void)object; }
    /// The game was paused or goes on, from this frame on (see Engine::setPaused). While
    /// paused, onLateFrame is not called: animation, crowd and audio stand still.
    virtual void onPauseChanged(bool paused) { (void)paused; }
};

}  // namespace engine
