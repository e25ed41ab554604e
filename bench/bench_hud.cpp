// One frame of the battle HUD with every widget updating: the shipped HUD canvas
// (HP and stock meters, the combo gauge, hit, kill and reaction boards, the
// breathing special-move ring, the pause button), the wave counter rolling and
// the record text cycling. Budget: under 30 µs a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/services/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"
#include "game/ui/BestRecord.h"
#include "game/ui/HpMagicCircleSprite.h"
#include "game/ui/WaveNumText.h"

namespace {

struct HudScene {
    engine::Engine engine;
    GameMaster* hub = nullptr;
    WaveNumText* wave = nullptr;
    engine::Image* hp = nullptr;
    engine::Text* hits = nullptr;
    int64_t frame = 0;

    HudScene() {
        engine::Log::SetEnabled(false);
        engine::Screen::Reset(1280, 720);
        engine::World& w = engine.world();
        hub = w.CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        engine::GameObject* canvas = nullptr;
        if (auto t = engine::Template::Load("UIparameter/ParameterCanvas")) canvas = engine::Instantiate(*t);
        if (auto t = engine::Template::Load("UI/WaveNumBoard")) {
            engine::GameObject* board = engine::Instantiate(*t, canvas ? canvas->transform() : nullptr);
            if (engine::Transform* counter = board->transform()->Find("WaveNumText"))
                wave = counter->gameObject()->AddComponent<WaveNumText>();
        }
        engine::GameObject* record = w.CreateGameObject("BestRecord", canvas ? canvas->transform() : nullptr);
        record->AddComponent<engine::RectTransform>();
        auto* recordText = record->AddComponent<engine::Text>();
        record->AddComponent<BestRecord>()->text1 = recordText;
        engine.Step(1.0f / 60);
        if (engine::GameObject* ring = engine::Find("HpMagicCircleSprite"))
            if (auto* sprite = ring->GetComponent<HpMagicCircleSprite>()) sprite->SpMoveImageScaleIn();
        if (engine::GameObject* o = engine::Find("TopHpGuage")) hp = o->GetComponent<engine::Image>();
        if (engine::GameObject* o = engine::Find("HitNumText")) hits = o->GetComponent<engine::Text>();
        for (int i = 0; i < 60; ++i) Frame();
    }
    void Frame() {
        ++frame;
        // What a battle changes every frame: HP, the hit chain, now and then a new wave level.
        if (hp) hp->SetFillAmount(0.5f + 0.4f * static_cast<float>(frame % 100) / 100.0f);
        if (hits && frame % 6 == 0) hits->SetText(std::to_string(frame / 6 % 1000));
        if (wave && frame % 30 == 0) {
            hub->towerAreaLevel = frame / 30;
            wave->WaveLevelSet();
        }
        engine.Step(1.0f / 60);
    }
};

void BM_HudBattleFrame(benchmark::State& state) {
    HudScene scene;
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_HudBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
