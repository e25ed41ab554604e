// "Scene/OpeningScene" and "Scene/SetUpScene": the opening hands over to the
// set-up scene at once, and the set-up scene's loader loads the main scene in
// the background, showing its progress, and the engine switches when it is ready.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "game/flow/LoadingScene.h"

namespace {

constexpr const char* kSetUpCanvas = "Scene/SetUpSceneCanvas";

class OpeningSceneStart : public engine::Component {
public:
    void Start() override { engine::Engine::Current().scenes().LoadScene("Scene/SetUpScene"); }
};

[[maybe_unused]] const bool kRegistered = [] {
    engine::SceneManager::Register("Scene/OpeningScene", [](engine::World& w) {
        w.CreateGameObject("OpeningSceneManeger")->AddComponent<OpeningSceneStart>();
    });
    engine::SceneManager::Register("Scene/SetUpScene", [](engine::World& w) {
        // The loading display comes from its template; without it the loader
        // still loads, with nothing to show.
        if (const auto t = engine::Template::Load(kSetUpCanvas)) {
            if (engine::GameObject* o = t->Instantiate(w); o && o->GetComponent<LoadingScene>()) return;
        }
        engine::Log::Warning("the set-up scene has no loading display \"", kSetUpCanvas, "\"");
        w.CreateGameObject("SetUpSceneManeger")->AddComponent<LoadingScene>();
    });
    return true;
}();

}  // namespace
