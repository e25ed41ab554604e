#include "app/HeadlessFloorRun.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Time.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/flow/GameMaster.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIButtonScript.h"
#include "game/ui/UIManeger.h"

namespace {
constexpr const char* kTutorialDungeon = "TutorialScene";
// The boss banner's start button, pressed as the player would.
constexpr const char* kBossStartButton = "BossBattleStartButton";
// Open tower rows: name, folder, level, then (area, value) pairs.
constexpr size_t kFolderField = 1;
constexpr size_t kLevelField = 2;
constexpr size_t kFirstAreaField = 3;

template <typename T>
T* FindOn(const char* objectName) {
    engine::GameObject* o = engine::Find(objectName);
    return o ? o->GetComponent<T>() : nullptr;
}

bool RoomArmed(engine::GameObject* room) {
    for (auto* box : room->GetComponents<engine::BoxCollider>())
        if (box->IsEnabled()) return true;
    return false;
}
}  // namespace

void HeadlessFloorRun::Update() {
    if (phase_ == Phase::Done) return;
    // The managers live as long as the main scene, and so does this run.
    if (!hub_) hub_ = FindOn<GameMaster>("GameMaster");
    if (!ui_) ui_ = FindOn<UIManeger>("UIManeger");
    GameMaster* hub = hub_.Get();
    UIManeger* ui = ui_.Get();
    if (!hub || !ui) return;
    if (phase_ == Phase::WaitTop) {
        if (TopMenuReached(hub, ui)) StartTower(hub, ui);
        return;
    }
    PlayStep(hub, ui);
}

bool HeadlessFloorRun::TopMenuReached(GameMaster* hub, UIManeger* ui) const {
    // The hub's start-up has seen the menu heroine and the title has built the open lists.
    return hub->HeroineMenuBackSytheObj && hub->gameMode == 0 && !ui->stageAreaNameBuffer.empty();
}

void HeadlessFloorRun::StartTower(GameMaster* hub, UIManeger* ui) {
    for (const std::string& row : ui->stageAreaNameBuffer) {
        if (row == "EOF") break;
        const auto fields = engine::TextUtil::Split(row, ',');
        if (fields.size() <= kFirstAreaField || fields[kFolderField] == kTutorialDungeon) continue;
        dungeon_ = std::string(fields[kFolderField]);
        areas_.clear();
        for (size_t i = kFirstAreaField; i < fields.size(); i += 2)
            if (!fields[i].empty()) areas_.emplace_back(fields[i]);
        const int level = engine::TextUtil::ParseInt32Or(fields[kLevelField], 1);
        areaIndex_ = 0;
        phase_ = Phase::Playing;
        // What the title's tower start sets before it hands over to the hub.
        hub->waveModeFlag = 1;
        hub->SurvivalModeStart(dungeon_, areas_[0], level);
        return;
    }
    engine::Log::Error("HeadlessFloorRun: no open tower besides the tutorial; nothing to play");
    phase_ = Phase::Done;
    engine::Engine::Current().Quit();
}

bool HeadlessFloorRun::FloorEnded(const GameMaster* hub) const {
    // The clear word ends the play; the end word stops the runner on its line.
    if (!hub->isGamePlay) return true;
    if (hub->waveCommandMode != 0) return false;
    const int i = hub->survivalWaveIndex;
    if (i < 0 || i >= static_cast<int>(hub->survivalWaveDataWork.size())) return false;
    return engine::TextUtil::FieldAt(hub->survivalWaveDataWork[i], ',', 0).value_or("") == "EndWave";
}

void HeadlessFloorRun::PlayStep(GameMaster* hub, UIManeger* ui) {
    if (FloorEnded(hub)) {
        phase_ = Phase::Done;
        engine::Engine::Current().Quit();
        return;
    }
    if (engine::GameObject* start = ui->FindShownPart(kBossStartButton)) {
        if (auto* button = start->GetComponent<UIButtonScript>()) button->PushButton();
        bossStartPending_ = true;
        return;
    }
    if (bossStartPending_) {
        if (!hub->battleFlag) return;
        bossStartPending_ = false;
    }
    if (hub->appearEnemyCnt > 0) {
        const double now = engine::Time::GameTime();
        if (now - lastKill_ >= kKillInterval && KillOne()) lastKill_ = now;
        return;
    }
    if (hub->battleFlag || hub->waveCommandMode != 0) return;  // a section is still running
    if (EnterNextRoom(hub)) return;
    if (!NextArea(hub)) {
        engine::Log::Warning("HeadlessFloorRun: every room has fought and the floor did not end; the run stops");
        phase_ = Phase::Done;
        engine::Engine::Current().Quit();
    }
}

bool HeadlessFloorRun::KillOne() {
    for (EnemyMainAi* enemy : world().FindObjectsOfType<EnemyMainAi>()) {
        if (!enemy->isLife || enemy->deathStarted) continue;
        const int64_t blow = std::max<int64_t>({enemy->enemyHpNow, enemy->enemyMaxHp, 1});
        enemy->EnemyDamageCheck(blow);
        return true;
    }
    return false;
}

bool HeadlessFloorRun::EnterNextRoom(GameMaster* hub) {
    const StageMakeManeger* stage = hub->stageMakeManegerScript.Get();
    engine::GameObject* heroine = hub->playerObjectNow.Get();
    if (!stage || !heroine) return false;
    // Rooms in the order of their numbers, as the floors are laid out to be walked.
    engine::GameObject* next = nullptr;
    int nextNumber = 0;
    for (const auto& ref : stage->areaObject) {
        engine::GameObject* room = ref.Get();
        if (!room || !RoomArmed(room)) continue;
        const auto* area = room->GetComponent<AreaBlockBaseMain>();
        const int number = area ? area->roomNumber : 0;
        if (!next || number < nextNumber) {
            next = room;
            nextNumber = number;
        }
    }
    if (!next) return false;
    // The room's middle box covers its floor; she stands on it.
    const engine::Vector3 centre = next->transform()->Position();
    heroine->transform()->SetPosition({centre.x, centre.y + 0.5f, centre.z});
    return true;
}

bool HeadlessFloorRun::NextArea(GameMaster* hub) {
    if (areaIndex_ + 1 >= areas_.size()) return false;
    ++areaIndex_;
    // The finished floor goes before the next is built over it (the title's
    // next-area sequence does this once it exists).
    ui_->FieldObjectDestroy();
    hub->areaCenterObject = nullptr;
    hub->DungeonPlayinit(dungeon_, areas_[areaIndex_]);
    return true;
}
