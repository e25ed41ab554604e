// UI hit testing over a screen of 500 elements: 50 panels of 10 buttons each,
// with a label per button that is no raycast target.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScreenSize.h"
#include "engine/backend/headless/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;

// With both anchors and the pivot at zero, the size delta is the plain size and the anchored
// position a plain offset, so callers can lay boxes out in parent units.
RectTransform* Box(World& w, const char* name, Transform* parent, float x, float y, float width, float height) {
    GameObject* o = w.CreateGameObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({width, height});
    rt->SetAnchoredPosition({x, y});
    return rt;
}

struct Scene {
    Engine engine;
    Scene() {
        Log::SetEnabled(false);
        ScreenSize::Set(1920, 1080);
        World& w = engine.world();
        GameObject* canvas = w.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        engine.System<UISystem>().RefreshNow();
        // Ten columns 190 apart and five rows 210 apart end at x = 9 * 190 + 180 = 1890 and y = 4
        // * 210 + 200 = 1040. The strip left empty up to 1920 x 1080 is what the miss benchmark
        // aims at.
        for (int p = 0; p < 50; ++p) {
            RectTransform* panel = Box(w, "Panel", canvas->transform(), static_cast<float>((p % 10) * 190),
                                       static_cast<float>((p / 10) * 210), 180, 200);
            panel->gameObject()->AddComponent<Image>();
            // Nine buttons and their panel make ten images, so 50 panels give 500. The last button
            // ends at 5 + 8 * 21 + 20 = 193, within the panel's 200.
            for (int b = 0; b < 9; ++b) {
                RectTransform* button = Box(w, "Button", panel, 5, static_cast<float>(5 + b * 21), 170, 20);
                button->gameObject()->AddComponent<Image>();
                button->gameObject()->AddComponent<Button>();
                RectTransform* label = Box(w, "Label", button, 0, 0, 170, 20);
                auto* t = label->gameObject()->AddComponent<Text>();
                t->raycastTarget = false;
            }
        }
        // The finished tree is refreshed here so that this work falls outside the timed loops.
        engine.System<UISystem>().RefreshNow();
    }
};

void BM_UIRaycast500(benchmark::State& state) {
    Scene s;
    UISystem& ui = s.engine.System<UISystem>();
    // The points mix outcomes: {960, 540} falls on a button in the sixth column, while {1900,
    // 1000} lies past the last column's edge at 1890.
    const Vector2 points[] = {{10, 10}, {960, 540}, {1900, 1000}, {1500, 100}, {5, 1070}};
    size_t i = 0;
    for (auto _ : state) {
        auto hit = ui.Raycast(points[i++ % 5]);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_UIRaycast500);

void BM_UIRaycastMiss500(benchmark::State& state) {
    Scene s;
    UISystem& ui = s.engine.System<UISystem>();
    for (auto _ : state) {
        auto hit = ui.Raycast({1910, 1075});  // over nothing: every element is tested
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_UIRaycastMiss500);

// A whole frame with one finger dragging over the 500 elements.
void BM_UIFrameWithDrag500(benchmark::State& state) {
    Scene s;
    auto script = std::make_shared<ScriptedInput>();
    s.engine.System<InputSystem>().AddSource(script);
    script->AtFrame(0).TouchDown(0, {100, 100});
    float x = 100;
    for (auto _ : state) {
        // The finger goes down once and never lifts, so this stays one drag. It moves 7 a frame
        // from 100 up to 1801, then jumps back to 100 and repeats the same sweep.
        x = x > 1800 ? 100 : x + 7;
        // Each move is scripted just before its step, because the framework picks the number of
        // iterations.
        script->AtFrame(script->NextFrame()).TouchMove(0, {x, 300});
        s.engine.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_UIFrameWithDrag500);

// The fitting of 20 screen-space canvases, each with a scaler, on a screen that
// does not change: what every frame pays before and after its behaviours run.
void BM_UIFitCanvases20(benchmark::State& state) {
    Log::SetEnabled(false);
    ScreenSize::Set(1920, 1080);
    Engine engine;
    for (int i = 0; i < 20; ++i) {
        GameObject* o = engine.world().CreateGameObject("Canvas");
        o->AddComponent<Canvas>()->sortingOrder = i;
        auto* scaler = o->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280, 720};
        // Width and height both scale by 1.5 (1920 / 1280 and 1080 / 720), so the match weight
        // does not alter the result.
        scaler->matchWidthOrHeight = 0.5f;
    }
    UISystem& ui = engine.System<UISystem>();
    for (auto _ : state) ui.RefreshNow();
}
BENCHMARK(BM_UIFitCanvases20);

}  // namespace
