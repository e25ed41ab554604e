#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

// A pending asynchronous scene load: progress climbs to 0.9 while "loading", then
// the scene is switched in at the end of the frame once activation is allowed.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// Scenes are builders registered by name ("Scene/OpeningScene", ...). Loading one
// replaces every object not kept with DontDestroyOnLoad.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Switches at the end of the current frame.
    bool LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads now (start-up and tests).
    bool LoadSceneImmediate(World& world, const std::string& name);

    const std::string& ActiveScene() const { return active_; }
    // Frames an async load spends before reaching 0.9.
    void SetAsyncLoadFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }

    std::vector<std::function<void(const std::string&)>> onSceneLoaded;

    // Driven by the engine at the end of each frame. Returns true if it switched.
    bool EndOfFrame(World& world, const std::function<void()>& beforeUnload);

private:
    static std::map<std::string, Builder>& Builders();
    std::string active_;
    std::string pending_;
    std::shared_ptr<AsyncOperation> async_;
    std::string asyncName_;
    int asyncFrame_ = 0;
    int asyncFrames_ = 3;
};

}  // namespace engine
