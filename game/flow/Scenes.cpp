// "Scene/OpeningScene" and "Scene/SetUpScene": the opening plays its film from
// its template and hands over to the set-up scene, whose loader loads the main
// scene in the background, showing its progress, and the engine switches when
// it is ready.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "game/flow/LoadingScene.h"
#include "game/menus/home/OpeningManeger.h"

namespace {

constexpr const char* kSetUpCanvas = "Scene/SetUpSceneCanvas";
constexpr const char* kOpeningFilm = "Scene/OpeningScene";

// Without its film the opening goes straight on to the set-up scene.
class OpeningSceneStart : public engine::Component {
public:
    void Start() override { engine::Engine::Current().scenes().LoadScene("Scene/SetUpScene"); }
};

[[maybe_unused]] const bool kRegistered = [] {
    engine::SceneManager::Register("Scene/OpeningScene", [](engine::World& w) {
        if (!OpeningManeger::filmShown) {
            w.CreateGameObject("OpeningSceneManeger")->AddComponent<OpeningSceneStart>();
            return;
        }
        if (const auto t = engine::Template::Load(kOpeningFilm)) {
            if (engine::GameObject* o = t->Instantiate(w); o && o->GetComponentInChildren<OpeningManeger>()) return;
        }
        engine::Log::Warning("the opening scene has no film \"", kOpeningFilm, "\"");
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
