/*
 * Runs the frame: Step advances the clock and then drives the systems, the world, the routines and
 * the scene changes in a fixed order. Systems are owned by systems_ and visited through ordered_,
 * a list of raw pointers that must be kept in step with it. The newest engine becomes the current
 * one, which the free functions at the end act on.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

Engine::Engine() : previous_(current_), routines_(&clock_), world_(std::make_unique<World>(this)) {
    // The stream goes on from where the program's stands (a seed given before the engine counts).
    random_.generator = Random::ProgramSource().generator;
    current_ = this;
}

// The world is cleared while routines and systems still exist, then systems go in reverse order,
// so later ones may still use earlier ones. Restoring previous_ requires nested engines to be
// destroyed innermost first.
Engine::~Engine() {
    // Objects go first: their OnDestroy may still talk to engine systems.
    world_->Clear(false);
    routines_.Clear();
    world_.reset();
    for (auto it = ordered_.rbegin(); it != ordered_.rend(); ++it) {
        if (!*it) continue;
        for (auto& [type, sys] : systems_)
            if (sys.get() == *it) {
                sys.reset();
                break;
            }
    }
    systems_.clear();
    ordered_.clear();
    current_ = previous_;
}

void Engine::NoEngine() {
    std::fputs("engine: no engine is running\n", stderr);
    std::abort();
}

void Engine::AddSystem(std::type_index t, std::unique_ptr<EngineSystem> s) {
    EngineSystem* raw = s.get();
    raw->engine_ = this;
    systems_[t] = std::move(s);
    ordered_.push_back(raw);
    orderDirty_ = true;
    // While a phase is running the sort is put off, because it would move entries under the loop.
    if (phaseDepth_ == 0) SortSystems();
    raw->Joined();
}

void Engine::SortSystems() {
    // Nulls must go before sorting, since the comparison dereferences its entries. The stable sort
    // keeps systems of equal Order in the order they joined.
    ordered_.erase(std::remove(ordered_.begin(), ordered_.end(), nullptr), ordered_.end());
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](const EngineSystem* a, const EngineSystem* b) { return a->Order() < b->Order(); });
    orderDirty_ = false;
}

void Engine::RemoveSystem(std::type_index t) {
    auto it = systems_.find(t);
    if (it == systems_.end()) return;
    // The slot is nulled rather than erased, so a running phase keeps its positions, and it
    // happens before the system is destroyed.
    std::replace(ordered_.begin(), ordered_.end(), it->second.get(), static_cast<EngineSystem*>(nullptr));
    orderDirty_ = true;
    if (phaseDepth_ == 0) SortSystems();
    systems_.erase(it);
}

void Engine::Step(float realDelta) {
    Clock& c = clock_;
    c.frameCount++;
    if (realDelta < 0) realDelta = 0;
    c.unscaledDeltaTime = realDelta;
    c.unscaledTime += realDelta;
    // Only scaled time is capped: with a maximum of 0.1 and a timeScale of 2, a 0.5 second stall
    // adds 0.2 to time but 0.5 to unscaledTime.
    c.deltaTime = std::min(realDelta, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;

    ForSystems([](EngineSystem& s) { s.BeginFrame(); });

    c.fixedAccumulator += c.deltaTime;
    // With steps of 0.02, a delta of 0.05 runs two steps and carries 0.01 over. The small
    // tolerance stops rounding from delaying a step that is due, and the test for a positive step
    // prevents an endless loop.
    while (c.fixedDeltaTime > 0 && c.fixedAccumulator + 1e-9 >= c.fixedDeltaTime) {
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = true;
        const float fdt = c.fixedDeltaTime;
        ForSystems([fdt](EngineSystem& s) { s.FixedStep(fdt); });
        world_->RunFixedUpdate();
        ForSystems([fdt](EngineSystem& s) { s.AfterFixedUpdate(fdt); });
        c.inFixedStep = false;
    }

    world_->RunStarts();
    world_->RunUpdate();
    routines_.ResumeAll(c.frameCount, c.time, c.unscaledTime);
    ForSystems([](EngineSystem& s) { s.AfterUpdate(); });
    world_->RunLateUpdate();
    ForSystems([](EngineSystem& s) { s.AfterLateUpdate(); });
    ForSystems([](EngineSystem& s) { s.Render(); });
    // Destroys wait until updates and rendering are done, and scene changes come last, after every
    // system's EndFrame.
    world_->ProcessDestroys(c.time);
    ForSystems([](EngineSystem& s) { s.EndFrame(); });
    scenes_.EndOfFrame(*world_, [this] { ForSystems([](EngineSystem& s) { s.SceneUnloaded(); }); });
}

void Engine::Pause(bool paused) { world_->BroadcastApplicationPause(paused); }

void Engine::Quit() {
    if (quitRequested_) return;
    // Set before the broadcast, so a Quit called from a quit hook does not broadcast again.
    quitRequested_ = true;
    world_->BroadcastApplicationQuit();
}

GameObject* Find(const std::string& name) { return Engine::Current().world().Find(name); }
GameObject* FindWithTag(const std::string& tag) { return Engine::Current().world().FindWithTag(tag); }
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
    return Engine::Current().world().FindGameObjectsWithTag(tag);
}
void Destroy(GameObject* obj, float delay) { Engine::Current().world().Destroy(obj, delay); }
void Destroy(Component* c, float delay) { Engine::Current().world().Destroy(c, delay); }
void DontDestroyOnLoad(GameObject* obj) { Engine::Current().world().DontDestroyOnLoad(obj); }

}  // namespace engine
