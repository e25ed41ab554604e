#include "app/HeadlessFloorRun.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/backend/headless/ScriptedInput.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/UserNotice.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Time.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/flow/GameMaster.h"
#include "game/player/TapControll.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/AreaDoorMainAdvance.h"
#include "game/stage/RandomDungeonMaker.h"
#include "game/data/SaveManeger.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIButtonScript.h"
#include "game/ui/UIManeger.h"

namespace {
// The boss banner's start button, pressed as the player would.
constexpr const char* kBossStartButton = "BossBattleStartButton";
// The clear menu's way back to the top.
constexpr const char* kClearExitButton = "GameClearExitButton";
// The boss result's menu, shown at the end of its sequence.
constexpr const char* kResultRewardButton = "BattleResultRewardButton";
// The title's menus are answered with these operations, in this order of
// preference: the first run's choices, then the messages and achievements.
constexpr const char* kTopAnswers[] = {"FreeScreenRotaion",         "PlayStartRTN",
                                       "ControllerSelectMenuStart", "ControllerSelectSingleRight",
                                       "UImanegerNewAwardCheck",    "AchievementToMainTitle"};
// Game seconds a menu shows before it is answered.
constexpr double kReadTime = 0.5;
// Open tower rows: name, folder, level, then (area, value) pairs.
constexpr size_t kFolderField = 1;
constexpr size_t kLevelField = 2;
constexpr size_t kFirstAreaField = 3;
// Open arena rows: name, preview, area.
constexpr size_t kArenaAreaField = 2;
constexpr const char* kArenaDungeon = "ArenaStage";
constexpr const char* kRandomArea = "RandomArea";
constexpr const char* kRandomBossArea = "RandomBossArea";
// A group every tower and arena of the lists is open at: a floor asked for by
// name is played whatever the save has opened.
constexpr int kEveryGroup = 1 << 20;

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

void HeadlessFloorRun::Plan(std::string stage, std::string area, uint64_t seed, bool drive) {
    planStage_ = std::move(stage);
    planArea_ = std::move(area);
    planSeed_ = seed;
    drive_ = drive;
}

void HeadlessFloorRun::Update() {
    if (phase_ == Phase::Done) return;
    // The managers live as long as the main scene, and so does this run.
    if (!hub_) hub_ = FindOn<GameMaster>("GameMaster");
    if (!ui_) ui_ = FindOn<UIManeger>("UIManeger");
    GameMaster* hub = hub_.Get();
    UIManeger* ui = ui_.Get();
    if (!hub || !ui) return;
    switch (phase_) {
        case Phase::WaitTop:
            if (planStage_.empty()) {
                TopStep(hub, ui);
                return;
            }
            if (!TopMenuReached(hub, ui)) return;
            // The floor asked for is played in place of what the title shows.
            ui->MenuButtonAllScaleOut("dummy");
            if (!StartPlanned(hub, ui)) Finish();
            if (!drive_ && phase_ == Phase::Playing) phase_ = Phase::Done;
            return;
        case Phase::Playing: PlayStep(hub, ui); return;
        // The top comes back, or the opening scene takes this scene away.
        case Phase::Leaving:
            if (!ui->PlayTransitionRunning() && !hub->isGamePlay) phase_ = Phase::WaitTop;
            return;
        case Phase::Done: return;
    }
}

bool HeadlessFloorRun::TopMenuReached(GameMaster* hub, UIManeger* ui) const {
    // The hub's start-up has seen the menu heroine and the title has built the open lists.
    return hub->HeroineMenuBackSytheObj && hub->gameMode == 0 && !ui->stageAreaNameBuffer.empty();
}

void HeadlessFloorRun::Finish() {
    FingerUp();
    phase_ = Phase::Done;
    engine::Engine::Current().Quit();
}

void HeadlessFloorRun::TopStep(GameMaster* hub, UIManeger* ui) {
    if (hub->isGamePlay && hub->gameMode == GameMaster::kGameModeStage && hub->playerObjectNow) {
        PlayStarted(hub, ui);
        return;
    }
    if (ui->MenuScriptName() == "MainTitleMenu") {
        // The menus are back: what a run of the demonstration set out to show.
        Finish();
        return;
    }
    const double now = engine::Time::GameTime();
    if (ui->MenuScriptName() != topScript_) {
        topScript_ = ui->MenuScriptName();
        topScriptSince_ = now;
    }
    if (now - topScriptSince_ < kReadTime || ui->PlayTransitionRunning()) return;
    for (const char* answer : kTopAnswers)
        for (const UIManeger::MenuObjectData& part : ui->menuSetObject) {
            engine::GameObject* o = part.menuObject.Get();
            auto* button = o ? o->GetComponent<UIButtonScript>() : nullptr;
            if (!button || button->MethodString != answer) continue;
            button->PushButton();
            return;
        }
}

void HeadlessFloorRun::PlayStarted(GameMaster* hub, UIManeger* ui) {
    dungeon_ = hub->nowPLayDungeonName;
    areas_.clear();
    areaIndex_ = 0;
    const int tower = ui->SelectTowerNumber;
    if (tower >= 0 && tower < static_cast<int>(ui->stageAreaNameBuffer.size())) {
        const auto fields = engine::TextUtil::Split(ui->stageAreaNameBuffer[tower], ',');
        for (size_t i = kFirstAreaField; i < fields.size(); i += 2)
            if (!fields[i].empty()) areas_.emplace_back(fields[i]);
    }
    for (size_t i = 0; i < areas_.size(); ++i)
        if (areas_[i] == hub->nowPlayAreaName) areaIndex_ = i;
    floorEndedAt_ = -1;
    phase_ = Phase::Playing;
}

bool HeadlessFloorRun::StartPlanned(GameMaster* hub, UIManeger* ui) {
    SaveManeger* save = hub->saveManegerScript.Get();
    auto refuse = [&](const std::string& why) {
        engine::UserNotice::Post("stage", "vornhollow: " + why, engine::UserNotice::Kind::Fatal);
        return false;
    };
    if (!save) return refuse("the game's save manager is missing");
    dungeon_ = planStage_;
    areas_.clear();
    areaIndex_ = 0;
    if (planStage_ == kArenaDungeon) {
        ui->arenaStageNameBuffer = save->OpenArenaStageDataMake(kEveryGroup);
        for (size_t i = 0; i < ui->arenaStageNameBuffer.size(); ++i) {
            const auto area = engine::TextUtil::FieldAt(ui->arenaStageNameBuffer[i], ',', kArenaAreaField);
            if (ui->arenaStageNameBuffer[i] == "EOF" || area.value_or("") != planArea_) continue;
            areas_.push_back(planArea_);
            phase_ = Phase::Playing;
            hub->nowArenaStageNumber = static_cast<int>(i);
            hub->ArenaModeConditionInit();
            hub->isGamePlay = true;
            hub->waveModeFlag = 1;
            hub->ArenaModeGameStart();
            return true;
        }
        return refuse("no arena has the area " + planArea_);
    }
    // The tower's world, then its row in that world's list with every group open.
    for (int world = 0; world < save->selectWorldMaxCnt; ++world) {
        hub->playWorldNumber = world;
        ui->stageAreaNameBuffer = save->OpenStageAreaDataMake(kEveryGroup);
        for (size_t i = 0; i < ui->stageAreaNameBuffer.size(); ++i) {
            const std::string& row = ui->stageAreaNameBuffer[i];
            const auto fields = engine::TextUtil::Split(row, ',');
            if (row == "EOF" || fields.size() <= kFirstAreaField || fields[kFolderField] != planStage_) continue;
            // The areas from the one asked for on, as the next-area moves take them.
            bool found = false;
            for (size_t f = kFirstAreaField; f + 1 < fields.size(); f += 2) {
                if (fields[f].empty()) break;
                if (fields[f] == planArea_) found = true;
                if (found) areas_.emplace_back(fields[f]);
            }
            // A random tower's boss floor, which only its portal names, is played alone.
            if (!found) {
                const bool randomTower = std::find(fields.begin(), fields.end(), kRandomArea) != fields.end();
                if (planArea_ != kRandomBossArea || !randomTower)
                    return refuse("the tower " + planStage_ + " has no area " + planArea_);
                areas_.push_back(planArea_);
            }
            ui->SelectTowerNumber = static_cast<int>(i);
            phase_ = Phase::Playing;
            hub->waveModeFlag = 1;
            if (planArea_ == kRandomArea)
                if (RandomDungeonMaker* maker = hub->RandomDungeonMakerScript.Get()) {
                    maker->nextFloorSeed = planSeed_;
                    maker->nextFloorSeedSet = true;
                }
            hub->SurvivalModeStart(dungeon_, planArea_, engine::TextUtil::ParseInt32Or(fields[kLevelField], 1));
            return true;
        }
    }
    return refuse("no tower " + planStage_ + " in the tower lists");
}

std::pair<std::string, std::string> HeadlessFloorRun::RandomPortalDestination(GameMaster* hub) const {
    const RandomDungeonMaker* maker = hub->RandomDungeonMakerScript.Get();
    if (!maker) return {};
    for (const auto& column : maker->randomStageMakeObjetBuffer)
        for (const std::string& cell : column) {
            if (cell.empty() || cell[0] != 'p') continue;
            const auto f = engine::TextUtil::Split(cell, '/');
            if (f.size() >= 9) return {std::string(f[7]), std::string(f[8])};
        }
    return {};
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
    // An area move rebuilds the floor: nothing to do until it stands.
    if (ui->PlayTransitionRunning()) return;
    if (engine::GameObject* exit = ui->FindShownPart(kClearExitButton); exit && planStage_.empty()) {
        // The floor is cleared: back to the top as the clear menu offers.
        FingerUp();
        if (auto* button = exit->GetComponent<UIButtonScript>()) button->PushButton();
        phase_ = Phase::Leaving;
        return;
    }
    if (hub->resultChk) {
        // The boss has fallen: the result runs to its menu, which ends the floor.
        FingerUp();
        if (!ui->FindShownPart(kResultRewardButton)) return;
        if (!planStage_.empty()) {
            Finish();
            return;
        }
        // The demonstration leaves the play as the menus let a player leave it.
        ui->GameOverExitButtonPush();
        phase_ = Phase::Leaving;
        return;
    }
    if (FloorEnded(hub)) {
        // An end word stops the play on its line, and a floor asked for ends the run;
        // after the clear word the clear menu opens a moment later, and anything else
        // ends the run soon after.
        if (hub->isGamePlay || !planStage_.empty()) {
            Finish();
            return;
        }
        FingerUp();
        const double now = engine::Time::GameTime();
        if (floorEndedAt_ < 0) floorEndedAt_ = now;
        else if (now - floorEndedAt_ > kEndMenuWait) Finish();
        return;
    }
    // A locked door's question: she uses the key when she holds it and otherwise
    // steps back (the harness then opens the door as the key would).
    for (const auto& [script, button] :
         {std::pair{"DoorMessageMenu", "FreeChoiceButton2"}, std::pair{"DoorMessageMenuNoItem", "DialogBackButton"}})
        if (ui->MenuScriptName() == script)
            if (engine::GameObject* part = ui->FindShownPart(button)) {
                FingerUp();
                if (auto* push = part->GetComponent<UIButtonScript>()) push->PushButton();
                return;
            }
    // Held while a story or a question runs: she waits as a player would.
    if (const TapControll* tap = hub->tapControllScript.Get(); tap && !tap->tapOKflag && !tap->dummyPointerFlag &&
                                                               !hub->battleFlag && hub->appearEnemyCnt == 0 &&
                                                               ui->menuCommandMode == 1) {
        FingerUp();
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
    if (hub->battleFlag || hub->waveCommandMode != 0) {
        // A section is still running: she stands and fights.
        FingerUp();
        path_.clear();
        return;
    }
    if (engine::GameObject* room = NextRoom(hub)) {
        if (WalkTo(hub, room)) return;
        FingerUp();
        engine::Log::Warning("HeadlessFloorRun: the run stops short of the floor's end");
        engine::EventLog::Emit("heroine stuck");
        Finish();
        return;
    }
    FingerUp();
    if (!NextArea(hub)) {
        engine::Log::Warning("HeadlessFloorRun: every room has fought and the floor did not end; the run stops");
        Finish();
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

engine::GameObject* HeadlessFloorRun::NextRoom(GameMaster* hub) const {
    const StageMakeManeger* stage = hub->stageMakeManegerScript.Get();
    if (!stage) return nullptr;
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
    return next;
}

namespace {

struct Cell {
    int x = 0, y = 0;
};

bool Walkable(const StageMakeManeger& stage, int x, int y) {
    if (x < 0 || y < 0 || x >= StageMakeManeger::kStageSize || y >= StageMakeManeger::kStageSize) return false;
    const char c = stage.routeNavigationBuffer[static_cast<size_t>(x)][static_cast<size_t>(y)];
    return c == 'f' || c == 'r';
}

Cell CellOf(const StageMakeManeger& stage, engine::Vector3 p) {
    const float s = stage.ChipBaseSize;
    return {static_cast<int>(std::floor(p.x / s)), static_cast<int>(std::floor((-p.z - stage.mapOffsetZ) / s))};
}

engine::Vector3 CentreOf(const StageMakeManeger& stage, Cell c) {
    const float s = stage.ChipBaseSize;
    return {static_cast<float>(c.x) * s + s * 0.5f, 0, -static_cast<float>(c.y) * s - stage.mapOffsetZ - s * 0.5f};
}

}  // namespace

bool HeadlessFloorRun::PlanPath(const StageMakeManeger& stage, engine::Vector3 from, engine::Vector3 to) {
    constexpr int n = StageMakeManeger::kStageSize;
    const Cell start = CellOf(stage, from);
    const Cell goal = CellOf(stage, to);
    path_.clear();
    pathIndex_ = 0;
    if (!Walkable(stage, goal.x, goal.y)) return false;
    std::vector<int> previous(static_cast<size_t>(n * n), -2);
    auto index = [](Cell c) { return static_cast<size_t>(c.y * n + c.x); };
    std::vector<Cell> queue;
    // She may stand on a cell edge; the start counts even when it is no floor.
    queue.push_back(start);
    if (start.x >= 0 && start.y >= 0 && start.x < n && start.y < n) previous[index(start)] = -1;
    else return false;
    for (size_t head = 0; head < queue.size(); ++head) {
        const Cell c = queue[head];
        if (c.x == goal.x && c.y == goal.y) break;
        const Cell around[4] = {{c.x + 1, c.y}, {c.x - 1, c.y}, {c.x, c.y + 1}, {c.x, c.y - 1}};
        for (const Cell& next : around) {
            if (!Walkable(stage, next.x, next.y) || previous[index(next)] != -2) continue;
            previous[index(next)] = static_cast<int>(index(c));
            queue.push_back(next);
        }
    }
    if (previous[index(goal)] == -2) return false;
    for (int at = static_cast<int>(index(goal)); at >= 0; at = previous[static_cast<size_t>(at)])
        path_.push_back(CentreOf(stage, {at % n, at / n}));
    std::reverse(path_.begin(), path_.end());
    bestDistance_ = 1e30f;
    stuckTime_ = 0;
    return true;
}

void HeadlessFloorRun::FingerAt(engine::Vector3 direction, int mode) {
    if (!finger_) {
        finger_ = std::make_shared<engine::ScriptedInput>();
        engine::Engine::Current().System<engine::InputSystem>().AddSource(finger_);
    }
    // The middle of the lower part of the stick's side of the screen.
    const float w = static_cast<float>(engine::Input::ScreenWidth());
    const float h = static_cast<float>(engine::Input::ScreenHeight());
    const bool left = mode == 1 || mode == 2;
    const engine::Vector2 centre{(left ? 0.2f : 0.8f) * w, 0.35f * h};
    if (!fingerDown_) {
        finger_->AtFrame(finger_->NextFrame()).TouchDown(kFinger, centre);
        fingerDown_ = true;
        fingerAt_ = centre;
        return;
    }
    // Screen right is world +x and screen up world +z; 60 pixels is a full stick.
    fingerAt_ = centre + engine::Vector2{direction.x, direction.z} * 60.0f;
    finger_->AtFrame(finger_->NextFrame()).TouchMove(kFinger, fingerAt_);
}

void HeadlessFloorRun::FingerUp() {
    if (!fingerDown_ || !finger_) return;
    finger_->AtFrame(finger_->NextFrame()).TouchUp(kFinger, fingerAt_);
    fingerDown_ = false;
}

bool HeadlessFloorRun::OpenDoorNear(GameMaster* hub, engine::Vector3 at) {
    const StageMakeManeger* stage = hub->stageMakeManegerScript.Get();
    if (!stage) return false;
    for (const auto& ref : stage->areaObject) {
        engine::GameObject* room = ref.Get();
        const auto* area = room ? room->GetComponent<AreaBlockBaseMain>() : nullptr;
        if (!area) continue;
        for (size_t i = 0; i < area->doorList.size(); ++i) {
            engine::GameObject* doorObj = area->doorList[i].Get();
            auto* door = doorObj ? doorObj->GetComponent<AreaDoorMainAdvance>() : nullptr;
            if (!door || door->IsOpen()) continue;
            engine::Vector3 d = doorObj->transform()->Position() - at;
            d.y = 0;
            if (engine::math::Magnitude(d) > kDoorReach) continue;
            engine::Log::Info("HeadlessFloorRun: opens door ", i, " of \"", room->name(), "\" (",
                              hub->DoorConditionStringGet(room->name(), static_cast<int>(i)), ")");
            hub->DoorConditionSet(room->name(), static_cast<int>(i));
            door->AreaDoorOpen();
            return true;
        }
    }
    return false;
}

HeadlessFloorRun::~HeadlessFloorRun() {
    if (finger_ && engine::Engine::HasCurrent())
        if (auto* input = engine::Engine::Current().FindSystem<engine::InputSystem>())
            input->RemoveSource(finger_.get());
}

bool HeadlessFloorRun::WalkTo(GameMaster* hub, engine::GameObject* room) {
    const StageMakeManeger* stage = hub->stageMakeManegerScript.Get();
    engine::GameObject* heroine = hub->playerObjectNow.Get();
    const TapControll* tap = hub->tapControllScript.Get();
    if (!stage || !heroine) return false;
    const engine::Vector3 at = heroine->transform()->Position();
    if (walkRoom_.Get() != room || path_.empty()) {
        walkRoom_ = room;
        if (!PlanPath(*stage, at, room->transform()->Position())) {
            engine::Log::Warning("HeadlessFloorRun: no road leads to room \"", room->name(), "\"");
            return false;
        }
    }
    // The next way-point not yet reached.
    while (pathIndex_ + 1 < path_.size()) {
        engine::Vector3 d = path_[pathIndex_] - at;
        d.y = 0;
        if (engine::math::Magnitude(d) > 0.6f) break;
        ++pathIndex_;
        bestDistance_ = 1e30f;
        stuckTime_ = 0;
    }
    engine::Vector3 d = path_[pathIndex_] - at;
    d.y = 0;
    const float distance = engine::math::Magnitude(d);
    if (distance < bestDistance_ - 0.05f) {
        bestDistance_ = distance;
        stuckTime_ = 0;
    } else {
        stuckTime_ += engine::Time::DeltaTime();
        // A locked door in her way: the harness opens it as the door's menu would
        // once she holds its key.
        if (stuckTime_ > 1.0f && OpenDoorNear(hub, at)) {
            stuckTime_ = 0;
            bestDistance_ = 1e30f;
        }
        if (stuckTime_ > kStuckSeconds) {
            const engine::Vector3 w = path_[pathIndex_];
            engine::Log::Warning("HeadlessFloorRun: the heroine is stuck at (", at.x, ", ", at.z, ") on her way to \"",
                                 room->name(), "\" (next way-point (", w.x, ", ", w.z, "), ", pathIndex_, " of ",
                                 path_.size(), ")");
            return false;
        }
    }
    FingerAt(engine::math::Normalize(d), tap ? tap->controllerMode : 0);
    return true;
}

bool HeadlessFloorRun::NextArea(GameMaster* hub) {
    std::string dungeon = dungeon_, area;
    if (hub->nowPlayAreaName == kRandomArea) {
        // A random floor leads on through its portal: the next random floor, or the boss's.
        std::tie(dungeon, area) = RandomPortalDestination(hub);
        if (area.empty()) return false;
    } else {
        if (areaIndex_ + 1 >= areas_.size()) return false;
        area = areas_[++areaIndex_];
    }
    // As the portal's question does when answered: its destination, then the move.
    ui_->nextDungeonName = dungeon;
    ui_->nextAreaName = area;
    hub->areaCenterObject = nullptr;
    ui_->NextAreaMove();
    return true;
}
