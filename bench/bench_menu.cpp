// Menus from menu scripts with the shipped templates: reading and opening a
// script (its parts built and the first frame laid out), and one frame of an
// open menu with no script running. Budgets: under 1 ms and under 20 µs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextUtil.h"
#include "engine/services/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/MenuManeger.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/UIManeger.h"

namespace {

// A menu of many parts, as the home and workshop screens are: every shipped
// plain part template twice over, in a grid, with buttons among them.
constexpr const char* kGridScript = "BenchGridMenu";

struct MenuScene {
    engine::Engine engine;
    UIManeger* ui = nullptr;
    std::string largest;  // the shipped script that places the most parts when it opens

    MenuScene() {
        engine::Log::SetEnabled(false);
        engine::Screen::Reset(1280, 720);
        engine::World& w = engine.world();
        engine::GameObject* hubObj = w.CreateGameObject("GameMaster");
        hubObj->AddComponent<GameMaster>()->SetEnabled(false);
        hubObj->AddComponent<BlackBoard>();
        w.CreateGameObject("TranslattionManeger")->AddComponent<TranslattionManeger>();
        engine::GameObject* canvas = w.CreateGameObject("MenuCanvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920, 1080};
        canvas->AddComponent<engine::CanvasGroup>();
        w.CreateGameObject("MenuManeger")->AddComponent<MenuManeger>();
        engine::GameObject* uiObj = w.CreateGameObject("UIManeger");
        ui = uiObj->AddComponent<UIManeger>();
        uiObj->AddComponent<SystemMessageManeger>();
        engine.Step(1.0f / 60);
        ui->uiManegerStartFlag = true;

        std::string grid;
        const char* parts[] = {"WaveInfoBoard", "BossInfoBoard", "PerfectMessageBoard", "GameClearBoard", "YesNoBoard"};
        const char* buttons[] = {"BossBattleStartButton", "GameClearExitButton", "YesButton", "NoButton",
                                 "MenuCloseButton"};
        for (int i = 0; i < 40; ++i) {
            const std::string pos = std::to_string(-800 + (i % 8) * 220) + "/" + std::to_string(-400 + (i / 8) * 200);
            grid += i % 2 ? std::string("button,") + buttons[i / 2 % 5] + "," + pos + "," + pos + ",ProbeNothing,now\n"
                          : std::string("image,") + parts[i / 2 % 5] + "," + pos + "," + pos + ",dummy,dummy\n";
        }
        engine::Resources::Get().AddMemory(std::string("UI/") + kGridScript, engine::Resources::Kind::Text,
                                           grid + "EOF");

        size_t most = 0;
        for (const std::string& t : engine::Resources::Get().List(engine::Resources::Kind::Text)) {
            if (engine::TextUtil::ToLowerAscii(t).rfind("ui/", 0) != 0 || t == std::string("UI/") + kGridScript)
                continue;
            Open(t.substr(3));
            if (static_cast<size_t>(ui->MenuDispPartsCountNow()) >= most) {
                most = static_cast<size_t>(ui->MenuDispPartsCountNow());
                largest = t.substr(3);
            }
            Close();
        }
    }
    void Open(const std::string& script) {
        ui->MenuPartsRead(script);
        ui->MenuPartsInit();
    }
    // Gone at once, so that the next opening starts from an empty canvas.
    void Close() {
        for (const UIManeger::MenuObjectData& p : ui->menuSetObject)
            if (engine::GameObject* o = p.menuObject.Get()) engine::Destroy(o);
        ui->menuSetObject.clear();
        ui->balloonObj.clear();
        ui->menuCommandMode = 0;
        engine.Step(1.0f / 60);
    }
};

MenuScene& Scene() {
    static MenuScene scene;
    return scene;
}

void OpenBench(benchmark::State& state, const std::string& script) {
    MenuScene& s = Scene();
    int parts = 0;
    for (auto _ : state) {
        s.Open(script);
        s.engine.Step(1.0f / 60);  // the first frame: starts, layout, the scale-in tweens
        state.PauseTiming();
        parts = s.ui->MenuDispPartsCountNow();
        s.Close();
        state.ResumeTiming();
    }
    state.counters["parts"] = parts;
    state.SetLabel(script);
}

void BM_OpenLargestShippedMenu(benchmark::State& state) { OpenBench(state, Scene().largest); }
BENCHMARK(BM_OpenLargestShippedMenu)->Unit(benchmark::kMicrosecond);

void BM_OpenFortyPartMenu(benchmark::State& state) { OpenBench(state, kGridScript); }
BENCHMARK(BM_OpenFortyPartMenu)->Unit(benchmark::kMicrosecond);

void BM_FrameOfAnOpenMenu(benchmark::State& state) {
    MenuScene& s = Scene();
    s.Open(kGridScript);
    for (int i = 0; i < 60; ++i) s.engine.Step(1.0f / 60);  // scaled in, every tween done
    for (auto _ : state) s.engine.Step(1.0f / 60);
    s.Close();
}
BENCHMARK(BM_FrameOfAnOpenMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
