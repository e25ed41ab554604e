/*
 * Keeps the table of scene builders and carries out scene switches. LoadScene and LoadSceneAsync
 * only record a request; EndOfFrame later picks one and passes it to LoadSceneImmediate, so
 * objects are not torn down in the middle of a frame.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

std::map<std::string, SceneManager::Builder>& SceneManager::Builders() {
    static std::map<std::string, Builder> builders;
    return builders;
}

void SceneManager::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return Builders().count(name) != 0; }

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("unknown scene '", name, "'");
        return false;
    }
    pending_ = name;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Log::Error("unknown scene '", name, "'");
        // An unknown name yields a finished operation, so a caller waiting on isDone does not wait
        // forever.
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    async_ = op;
    asyncName_ = name;
    asyncFrame_ = 0;
    return op;
}

bool SceneManager::LoadSceneImmediate(World& world, const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("unknown scene '", name, "'");
        return false;
    }
    world.Clear(true);
    active_ = name;
    it->second(world);
    // Listeners run after the builder, and must not add to onSceneLoaded here because that could
    // invalidate the loop.
    for (auto& f : onSceneLoaded) f(name);
    return true;
}

bool SceneManager::EndOfFrame(World& world, const std::function<void()>& beforeUnload) {
    std::string target;
    if (async_) {
        // With 3 frames progress reads 0.3, 0.6, 0.9, and the switch comes on the fourth call at
        // the earliest.
        if (asyncFrame_ < asyncFrames_) {
            ++asyncFrame_;
            async_->progress = 0.9f * static_cast<float>(asyncFrame_) / static_cast<float>(asyncFrames_);
        } else if (async_->allowSceneActivation) {
            target = asyncName_;
        }
    }
    if (!pending_.empty()) target = pending_;
    if (target.empty()) return false;
    // Cleared before the builder runs, so a LoadScene made by the new scene survives until the
    // next frame.
    pending_.clear();
    auto op = async_;
    if (target == asyncName_) async_.reset();
    beforeUnload();
    LoadSceneImmediate(world, target);
    if (op && target == asyncName_) {
        op->progress = 1.0f;
        op->isDone = true;
    }
    return true;
}

}  // namespace engine
