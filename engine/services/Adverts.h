#pragma once
// Rewarded video adverts. The game asks whether a placement is ready, asks to
// show it, and acts on the result when the advert closes. The result callback
// runs on the main thread, exactly once per Show, never inside Show itself
// (at the earliest in the next frame), so callers never see re-entry.
#include <functional>
#include <string>

namespace engine {

class Engine;

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class Adverts {
public:
    using Callback = std::function<void(ShowResult)>;
    virtual ~Adverts() = default;

    virtual bool IsReady(const std::string& placement) = 0;
    // An advert that is not ready reports Failed.
    virtual void Show(const std::string& placement, Callback callback) = 0;
    // Once per frame from the services system, main thread: delivers results.
    virtual void Update(int64_t frame) = 0;
    // True between Show and its callback.
    virtual bool IsShowing() const = 0;

    // The installed service of the current engine.
    static Adverts& Get();

    // The engine whose frames time the results: set by its services system,
    // null for the set that serves while no engine runs.
    void SetEngine(Engine* e) { engine_ = e; }

protected:
    Engine* engine_ = nullptr;
};

}  // namespace engine
