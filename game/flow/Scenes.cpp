// "Scene/OpeningScene" and "Scene/SetUpScene" in their first form: the opening
// hands over to the set-up scene at once, and the set-up scene loads the main
// scene in the background and switches when it is ready. The opening film and
// the loading screen take their place with their own components.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

class OpeningSceneStart : public engine::Component {
public:
    void Start() override { engine::Engine::Current().scenes().LoadScene("Scene/SetUpScene"); }
};

class SetUpSceneLoad : public engine::Component {
public:
    // The switch happens by itself once the load is done; the operation is kept
    // for the loading screen's progress.
    void Start() override { operation = engine::Engine::Current().scenes().LoadSceneAsync("Scene/MainScene"); }
    std::shared_ptr<engine::AsyncOperation> operation;
};

[[maybe_unused]] const bool kRegistered = [] {
    engine::SceneManager::Register("Scene/OpeningScene", [](engine::World& w) {
        w.CreateGameObject("OpeningSceneManeger")->AddComponent<OpeningSceneStart>();
    });
    engine::SceneManager::Register("Scene/SetUpScene", [](engine::World& w) {
        w.CreateGameObject("SetUpSceneManeger")->AddComponent<SetUpSceneLoad>();
    });
    return true;
}();

}  // namespace
