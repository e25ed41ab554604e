#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {

// An engine service that takes part in the frame (physics, tweens, input, UI,
// audio, rendering). Created on first use through Engine::System<T>().
class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // The engine that runs this system (set when it joins, so not yet in its constructor).
    Engine& engine() const { return *engine_; }

    // Lower runs first within each phase.
    virtual int Order() const { return 0; }
    virtual void BeginFrame() {}             // input poll, pointer events
    virtual void FixedStep(float /*dt*/) {}  // before FixedUpdate of components
    virtual void AfterFixedUpdate(float /*dt*/) {}
    virtual void AfterUpdate() {}      // after routines: tweens
    virtual void AfterLateUpdate() {}  // layout, particles, trails
    virtual void Render() {}
    virtual void EndFrame() {}
    virtual void SceneUnloaded() {}
    // Once it has joined its engine (engine() answers from here on).
    virtual void Joined() {}

private:
    friend class Engine;
    Engine* engine_ = nullptr;
};

// One running program (or one test): the world, the clock, the routines, the
// scenes and the engine systems. The newest live Engine is the current one:
// static calls (Time, Find, Destroy, Instantiate by path, Physics, Input, the
// random source) go to it. Everything that has an object or an owner reaches its
// engine through them instead (Component::engine(), EngineSystem::engine()).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current() {
        if (!current_) NoEngine();
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    World& world() { return *world_; }
    Clock& clock() { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }
    // This engine's random stream (what the static Random calls draw from while it runs).
    RandomSource& random() { return random_; }

    template <typename T>
    T& System() {
        auto it = systems_.find(typeid(T));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSystem(typeid(T), std::move(owned));
        return ref;
    }
    template <typename T>
    T* FindSystem() {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Installs a specific implementation (e.g. a backend's audio) under interface T.
    template <typename T>
    void SetSystem(std::unique_ptr<T> impl) {
        RemoveSystem(typeid(T));
        AddSystem(typeid(T), std::move(impl));
    }

    // One frame with `realDelta` seconds of real time. Headless runs pass 1/60.
    void Step(float realDelta);
    void Pause(bool paused);  // OnApplicationPause to every component
    void Quit();              // OnApplicationQuit, then the run loop stops
    bool QuitRequested() const { return quitRequested_; }

private:
    void AddSystem(std::type_index t, std::unique_ptr<EngineSystem> s);
    void RemoveSystem(std::type_index t);
    // Systems may be created (first use) or replaced inside a phase; the walk is
    // by index, new ones join at the end and the order is restored afterwards.
    template <typename F>
    void ForSystems(F f) {
        ++phaseDepth_;
        for (size_t i = 0; i < ordered_.size(); ++i)
            if (ordered_[i]) f(*ordered_[i]);
        if (--phaseDepth_ == 0 && orderDirty_) SortSystems();
    }
    void SortSystems();
    [[noreturn]] static void NoEngine();

    static inline Engine* current_ = nullptr;
    Engine* previous_ = nullptr;
    Clock clock_;
    RoutineScheduler routines_;
    std::unique_ptr<World> world_;
    SceneManager scenes_;
    RandomSource random_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> ordered_;
    int phaseDepth_ = 0;
    bool orderDirty_ = false;
    bool quitRequested_ = false;
};

// Shorthands on the current engine's world, as game code uses them.
GameObject* Find(const std::string& name);
GameObject* FindWithTag(const std::string& tag);
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
void Destroy(GameObject* obj, float delay = 0.0f);
void Destroy(Component* c, float delay = 0.0f);
void DontDestroyOnLoad(GameObject* obj);

}  // namespace engine
