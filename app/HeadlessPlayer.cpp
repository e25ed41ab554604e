#include "app/HeadlessPlayer.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <tuple>

#include "engine/backend/headless/ScriptedInput.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/UserNotice.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Time.h"
#include "game/flow/BlackBoard.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/GameOverContinueItemSelectMenu.h"
#include "game/menus/items/IconButtonTreasureBox.h"
#include "game/menus/items/RewardTreasureBoxIconButtonTreasureBox.h"
#include "game/menus/items/RewardTreasureBoxItemListSelectMenu.h"
#include "game/player/AutoNavigationButtonReceved.h"
#include "game/player/AutoNavigationControllerButton.h"
#include "game/player/AutoNavigationManeger.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/AreaDoorMainAdvance.h"
#include "game/stage/PortalMain.h"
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
// The result's reward boxes: the way to them, the get and the OK at the end.
constexpr const char* kRewardSelectButton = "RewardTreasureBoxSelectButton";
constexpr const char* kRewardBoxList = "RewardTreasureBoxItemListSelectMenu";
constexpr const char* kRewardGetButton = "ItemGettMenuButton";
constexpr const char* kRewardOkButton = "RewardTreasureBoxItemOKButton";
// The continue items of the game-over menu.
constexpr const char* kContinueItemList = "GameOverContinueItemSelectMenu";
// The game-over menus: the continue (while a continue item lasts) and the way back to the top.
constexpr const char* kContinueButton = "GameOverContinueButton";
constexpr const char* kGameOverExitButton = "GameOverExitButton";
// The questions a play asks outside battles, and the answer a player gives: a
// locked door is opened with its key when she holds it, and otherwise left; the
// healing spring's gift is taken.
constexpr std::pair<const char*, const char*> kAnswers[] = {
    {"DoorMessageMenu", "FreeChoiceButton2"},
    {"DoorMessageMenuNoItem", "DialogBackButton"},
    {"Pet01HealingPointMenu001", "HealPointReceiveButton"},
    {"TreasureBoxMessageMenu", "FreeChoiceButton2"},
    {"RewardTreasureBoxItemGetMessageGamePlay", "FreeChoiceButton2"},
    {"PortalMessageMenu", "FreeChoiceButton2"},
};
constexpr const char* kNoKeyQuestion = "DoorMessageMenuNoItem";
constexpr const char* kPortalQuestion = "PortalMessageMenu";
constexpr const char* kStayButton = "DialogBackButton";
// Game seconds a question shows before it is answered.
constexpr double kReadTime = 0.5;
// Open tower rows: name, folder, level, then (area, value) pairs.
constexpr size_t kFolderField = 1;
constexpr size_t kLevelField = 2;
constexpr size_t kFirstAreaField = 3;
// Open arena rows: name, preview, area.
constexpr size_t kArenaAreaField = 2;
constexpr const char* kArenaDungeon = "ArenaStage";
// The first tower teaches the moves by hand; the game never auto plays there.
constexpr const char* kTutorialStage = "TutorialScene";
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

void HeadlessPlayer::Plan(std::string stage, std::string area, uint64_t seed, bool drive) {
    planStage_ = std::move(stage);
    planArea_ = std::move(area);
    planSeed_ = seed;
    drive_ = drive;
    named_ = true;
}

void HeadlessPlayer::Update() {
    if (phase_ == Phase::Done) return;
    // The managers live as long as the main scene, and so does this run.
    if (!hub_) hub_ = FindOn<GameMaster>("GameMaster");
    if (!ui_) ui_ = FindOn<UIManeger>("UIManeger");
    GameMaster* hub = hub_.Get();
    UIManeger* ui = ui_.Get();
    if (!hub || !ui) return;
    switch (phase_) {
        case Phase::WaitTop:
            if (drive_) AutoSwitchesOn(hub);
            if (!TopMenuReached(hub, ui)) return;
            if (planStage_.empty() && !FirstAutoPlayTower(hub)) {
                engine::UserNotice::Post("stage", "vornhollow: no tower of the lists may be played by auto play",
                                         engine::UserNotice::Kind::Fatal);
                Finish();
                return;
            }
            // The floor is played in place of what the title shows.
            ui->MenuButtonAllScaleOut("dummy");
            if (!StartPlanned(hub, ui)) Finish();
            if (!drive_ && phase_ == Phase::Playing) phase_ = Phase::Done;
            // This play is the run's first: the return to the top leads back to the
            // opening, as after a new game's first tower, instead of into that tower.
            if (!named_ && phase_ == Phase::Playing && UIManeger::playCounterStatic == 0)
                UIManeger::playCounterStatic = 1;
            return;
        case Phase::Playing: PlayStep(hub, ui); return;
        // Back at the top, or the opening scene takes this scene away: the run has
        // shown what it set out to.
        case Phase::Leaving:
            if (UIManeger::playCounterStatic >= 2 || (!ui->PlayTransitionRunning() && !hub->isGamePlay)) Finish();
            // A lost play is left once the top stands again with the save written.
            else if (const SaveManeger* save = hub->saveManegerScript.Get();
                     lostLeave_ && !hub->isGamePlay && !hub->playerObjectNow && save && save->saveDataCompleteFlag)
                Finish();
            return;
        case Phase::Done: return;
    }
}

bool HeadlessPlayer::TopMenuReached(GameMaster* hub, UIManeger* ui) const {
    // The hub's start-up has seen the menu heroine and the title has built the open lists.
    return hub->HeroineMenuBackSytheObj && hub->gameMode == 0 && !ui->stageAreaNameBuffer.empty();
}

void HeadlessPlayer::OnDestroy() {
    // The way back to the opening takes the main scene, and this run, away.
    if (phase_ == Phase::Leaving && engine::Engine::HasCurrent()) engine::Engine::Current().Quit();
}

void HeadlessPlayer::Finish() {
    phase_ = Phase::Done;
    engine::Engine::Current().Quit();
}

bool HeadlessPlayer::FirstAutoPlayTower(GameMaster* hub) {
    SaveManeger* save = hub->saveManegerScript.Get();
    if (!save) return false;
    for (int world = 0; world < save->selectWorldMaxCnt; ++world) {
        hub->playWorldNumber = world;
        for (const std::string& row : save->OpenStageAreaDataMake(kEveryGroup)) {
            const auto fields = engine::TextUtil::Split(row, ',');
            if (row == "EOF" || fields.size() <= kFirstAreaField || fields[kFolderField] == kTutorialStage ||
                fields[kFirstAreaField].empty())
                continue;
            planStage_ = fields[kFolderField];
            planArea_ = fields[kFirstAreaField];
            return true;
        }
    }
    return false;
}

bool HeadlessPlayer::StartPlanned(GameMaster* hub, UIManeger* ui) {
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

std::pair<std::string, std::string> HeadlessPlayer::RandomPortalDestination(GameMaster* hub) const {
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

bool HeadlessPlayer::AnswerQuestion(GameMaster* hub, UIManeger* ui) {
    const double now = engine::Time::GameTime();
    if (ui->MenuScriptName() != questionScript_) {
        questionScript_ = ui->MenuScriptName();
        questionSince_ = now;
    }
    for (auto [script, answer] : kAnswers) {
        if (questionScript_ != script) continue;
        const bool portal = questionScript_ == kPortalQuestion;
        // A portal passed on the way to a room still to fight is not taken.
        if (portal && NextTarget(hub) != nullptr && !NextTarget(hub)->GetComponent<PortalMain>()) answer = kStayButton;
        engine::GameObject* part = ui->FindShownPart(answer);
        if (!part) return false;
        // Read first, as a player would, and pressed once.
        if (part == answered_.Get() || now - questionSince_ < kReadTime) return true;
        // A door she holds no key for: the room behind it is left for this floor.
        if (questionScript_ == kNoKeyQuestion)
            if (engine::GameObject* room = choiceRoom_.Get()) lockedOut_.emplace_back(room);
        auto* push = part->GetComponent<UIButtonScript>();
        if (!push) return false;
        push->PushButton();
        answered_ = part;
        return true;
    }
    return false;
}

bool HeadlessPlayer::FloorEnded(const GameMaster* hub) const {
    // The clear word ends the play; the end word stops the runner on its line.
    if (!hub->isGamePlay) return true;
    if (hub->waveCommandMode != 0) return false;
    const int i = hub->survivalWaveIndex;
    if (i < 0 || i >= static_cast<int>(hub->survivalWaveDataWork.size())) return false;
    return engine::TextUtil::FieldAt(hub->survivalWaveDataWork[i], ',', 0).value_or("") == "EndWave";
}

bool HeadlessPlayer::AnswerLostPlay(GameMaster* hub, UIManeger* ui) {
    const controller* heroine = hub->playerObjectNowScript.Get();
    if (!heroine || heroine->isLife || hub->resultChk) return false;
    // She lies dead: a player waits for her revive or for the menu, takes the
    // continue while a continue item lasts, and otherwise leaves the play.
    if (engine::GameObject* go = ui->FindShownPart(kContinueButton)) {
        if (!ChooseContinueItem(ui)) return true;
        if (auto* button = go->GetComponent<UIButtonScript>()) button->PushButton();
        return true;
    }
    if (ui->FindShownPart(kGameOverExitButton)) {
        ui->GameOverExitButtonPush();
        phase_ = Phase::Leaving;
        lostLeave_ = true;
    }
    return true;
}

void HeadlessPlayer::AutoSwitchesOn(GameMaster* hub) {
    // What --autoplay means: the player has turned every auto switch on.
    SaveManeger* save = hub->saveManegerScript.Get();
    if (!save || (save->AutoPlayFlag && save->AutoRecoverFlag && save->AutoMoveFlag)) return;
    save->AutoPlayFlag = true;
    save->AutoRecoverFlag = true;
    save->AutoMoveFlag = true;
}

AutoNavigationControllerButton* HeadlessPlayer::Pad(GameMaster* hub) const {
    const TapControll* tap = hub->tapControllScript.Get();
    engine::GameObject* pad = tap ? tap->AutoNaviButtonObj.Get() : nullptr;
    return pad ? pad->GetComponent<AutoNavigationControllerButton>() : nullptr;
}

void HeadlessPlayer::PlayStep(GameMaster* hub, UIManeger* ui) {
    // An area move rebuilds the floor: nothing to do until it stands.
    if (ui->PlayTransitionRunning()) return;
    if (engine::GameObject* exit = ui->FindShownPart(kClearExitButton); exit && !named_) {
        // The floor is cleared: back to the top as the clear menu offers.
        if (auto* button = exit->GetComponent<UIButtonScript>()) button->PushButton();
        phase_ = Phase::Leaving;
        return;
    }
    if (AnswerLostPlay(hub, ui)) return;
    if (hub->resultChk) {
        // The boss has fallen: the result runs to its menu, which ends the floor.
        if (rewardStep_ == 0 && !ui->FindShownPart(kResultRewardButton)) return;
        if (named_) {
            Finish();
            return;
        }
        // The demonstration takes the rewards and leaves as the result leads.
        if (TakeRewards(hub, ui)) phase_ = Phase::Leaving;
        return;
    }
    if (FloorEnded(hub)) {
        // An end word stops the play on its line, and a floor asked for ends the run;
        // after the clear word the clear menu opens a moment later, and anything else
        // ends the run soon after.
        if (hub->isGamePlay || named_) {
            Finish();
            return;
        }
        const double now = engine::Time::GameTime();
        if (floorEndedAt_ < 0) floorEndedAt_ = now;
        else if (now - floorEndedAt_ > kEndMenuWait) Finish();
        return;
    }
    AutoSwitchesOn(hub);
    if (AnswerQuestion(hub, ui)) {
        // The hand leaves the keys to answer.
        if (stepPhase_ != 0) {
            stepPhase_ = 0;
            ArrowKeys(0, 0);
        }
        return;
    }
    // Held while a story or a question runs: she waits as a player would.
    if (const TapControll* tap = hub->tapControllScript.Get(); tap && !tap->tapOKflag && !tap->dummyPointerFlag &&
                                                               !hub->battleFlag && hub->appearEnemyCnt == 0 &&
                                                               ui->menuCommandMode == 1)
        return;
    if (engine::GameObject* start = ui->FindShownPart(kBossStartButton)) {
        if (auto* button = start->GetComponent<UIButtonScript>()) button->PushButton();
        bossStartPending_ = true;
        return;
    }
    if (bossStartPending_) {
        if (!hub->battleFlag) return;
        bossStartPending_ = false;
    }
    AutoPlayControll* driver = hub->autoPlayControllScript.Get();
    if (hub->battleFlag || hub->appearEnemyCnt > 0 || hub->waveCommandMode != 0) {
        if (stepPhase_ != 0) {
            stepPhase_ = 0;
            ArrowKeys(0, 0);
        }
        // The room battle is her auto play's; a full stock is spent as a player
        // spends it, by touching her special-move target.
        TouchSpecialMoveTarget(hub);
        idleTime_ = 0;
        padSeenAt_ = -1;
        return;
    }
    if (!driver) return;
    if (StepAround(hub)) {
        idleTime_ = 0;
        padSeenAt_ = -1;
        return;
    }
    engine::GameObject* room = NextTarget(hub);
    if (room != portalOf_.Get()) {
        portalOf_ = room;
        portalWalked_ = false;
    }
    // The portal she is after in sight close by: the walk stops and she is
    // steered into it, as the pad's roads end short of it or pass it by.
    if (const engine::GameObject* heroine = hub->playerObjectNow.Get();
        room && heroine && !portalWalked_ && room->GetComponent<PortalMain>()) {
        engine::Vector3 d = room->transform()->Position() - heroine->transform()->Position();
        d.y = 0;
        if (engine::math::Magnitude(d) < kPortalSight) {
            engine::Log::Info("HeadlessPlayer: the portal is close by; she walks on into it");
            portalWalked_ = true;
            if (driver->autoNavigtionFlag) {
                if (AutoNavigationControllerButton* pad = Pad(hub)) pad->PushAutoNavigationButton();
                else driver->AutoNavigationOFF();
            }
            WalkToStart(room->transform()->Position());
            return;
        }
    }
    if (driver->autoNavigtionFlag) {
        WatchWalk(hub, driver);
        idleTime_ = 0;
        padSeenAt_ = -1;
        return;
    }
    wayPointIndex_ = -1;
    if (!room) {
        if (!NextArea(hub)) {
            engine::Log::Warning("HeadlessPlayer: every room has fought and the floor did not end; the run stops");
            Finish();
        }
        return;
    }
    AutoNavigationControllerButton* pad = Pad(hub);
    const BlackBoard* board = hub->gameMasterBaclCoardScript.Get();
    if (pad && pad->BoardShown() && board && board->autoNavigationDispFlag) {
        idleTime_ = 0;
        if (!ChooseDirection(hub, room)) {
            // The pad's roads end short of the portal: she walks on into it by hand.
            if (room->GetComponent<PortalMain>() && !portalWalked_) {
                engine::Log::Info("HeadlessPlayer: the pad's roads end short of the portal; she walks on to it");
                choiceRoom_ = nullptr;
                portalWalked_ = true;
                WalkToStart(room->transform()->Position());
                return;
            }
            // Neither the pad nor a straight walk reaches it: its question is answered as if she stood on it.
            if (room->GetComponent<PortalMain>()) {
                engine::Log::Info("HeadlessPlayer: the pad's roads pass the portal by; she takes it from here");
                choiceRoom_ = nullptr;
                if (NextArea(hub)) return;
            }
            engine::Log::Warning("HeadlessPlayer: the pad leads nowhere nearer room \"", room->name(), "\"");
            engine::EventLog::Emit("heroine stuck");
            Finish();
        }
        return;
    }
    padSeenAt_ = -1;
    // Neither walking nor offered the pad: the screen button brings it back.
    idleTime_ += engine::Time::DeltaTime();
    if (idleTime_ > kStuckSeconds && pad) {
        idleTime_ = 0;
        pad->PushAutoNavigationButton();
    }
}

engine::ScriptedInput& HeadlessPlayer::Hand() {
    if (!hand_) {
        hand_ = std::make_shared<engine::ScriptedInput>();
        engine::Engine::Current().System<engine::InputSystem>().AddSource(hand_);
    }
    return *hand_;
}

HeadlessPlayer::~HeadlessPlayer() {
    if (hand_ && engine::Engine::HasCurrent())
        if (auto* input = engine::Engine::Current().FindSystem<engine::InputSystem>()) input->RemoveSource(hand_.get());
}

void HeadlessPlayer::TouchSpecialMoveTarget(GameMaster* hub) {
    const AutoPlayControll* driver = hub->autoPlayControllScript.Get();
    TapControll* tap = hub->tapControllScript.Get();
    const controller* heroine = hub->playerObjectNowScript.Get();
    const double now = engine::Time::GameTime();
    const bool allowed =
        driver && driver->playAutoFlag && tap && heroine && tap->SpecialMoveAllowed() && heroine->coolDownTime <= 0;
    // The finger stays on the target until the move starts (the driver's own touch
    // must be off for it to count) or a while has passed.
    if (touching_) {
        if (allowed && now - touchedAt_ < kTouchHold) return;
        Hand().AtFrame(Hand().NextFrame()).MouseButton(0, false);
        touching_ = false;
        touchedAt_ = now;
        return;
    }
    if (!allowed || now - touchedAt_ < kTouchInterval) return;
    const engine::GameObject* camObj = hub->mainCameraObj.Get();
    const engine::Camera* cam = camObj ? camObj->GetComponent<engine::Camera>() : nullptr;
    if (!cam) return;
    engine::Vector3 p{0, 0, 0};
    const engine::Collider* target = world().FindFirstObjectOfType<engine::Collider>([&](const engine::Collider* c) {
        const engine::GameObject* o = c->gameObject();
        // The touch controller's ray passes through triggers.
        if (o->layer() != TapControll::kSpecialMoveLayer || c->isTrigger || !o->activeInHierarchy() || !c->IsEnabled())
            return false;
        const engine::Vector3 q = cam->WorldToScreenPoint(c->WorldCenter());
        if (q.z <= 0) return false;
        p = q;
        return true;
    });
    if (!target) return;
    Hand().AtFrame(Hand().NextFrame()).MouseMove({p.x, p.y}).MouseButton(0, true);
    touching_ = true;
    touchedAt_ = now;
}

void HeadlessPlayer::WatchWalk(GameMaster* hub, AutoPlayControll* driver) {
    const engine::GameObject* heroine = hub->playerObjectNow.Get();
    const int index = driver->autoNavigationRouteIndex;
    if (!heroine || index < 0 || index >= static_cast<int>(driver->autoNavigationrouteBuffer.size())) return;
    engine::Vector3 d =
        driver->autoNavigationrouteBuffer[static_cast<size_t>(index)] - heroine->transform()->Position();
    d.y = 0;
    const float distance = engine::math::Magnitude(d);
    if (index != wayPointIndex_ || distance < bestWayPointDistance_ - 0.05f) {
        wayPointIndex_ = index;
        bestWayPointDistance_ = distance;
        stuckTime_ = 0;
        return;
    }
    stuckTime_ += engine::Time::DeltaTime();
    if (stuckTime_ < kStuckSeconds) return;
    stuckTime_ = 0;
    bestWayPointDistance_ = 1e30f;
    // A locked door in her way is answered as its question would be; anything
    // else ends the walk as a tap on the screen does, and the pad comes back.
    if (OpenDoorNear(hub, heroine->transform()->Position())) return;
    engine::Log::Info("HeadlessPlayer: the walk gets no nearer its way-point; the pad's screen button stops it");
    StepAroundStart(heroine->transform()->Position(), driver->autoNavigationrouteBuffer[static_cast<size_t>(index)]);
    if (AutoNavigationControllerButton* pad = Pad(hub)) pad->PushAutoNavigationButton();
    else driver->AutoNavigationOFF();
    wayPointIndex_ = -1;
}

void HeadlessPlayer::WalkToStart(engine::Vector3 target) {
    stepTarget_ = target;
    stepPhase_ = 3;
    stepSince_ = engine::Time::GameTime();
}

void HeadlessPlayer::StepAroundStart(engine::Vector3 at, engine::Vector3 wayPoint) {
    // A player steers her round by hand: aside from the line she was walking,
    // toward the side she already leans to, then on past the obstacle.
    const float dx = wayPoint.x - at.x, dz = wayPoint.z - at.z;
    const bool alongZ = std::fabs(dz) >= std::fabs(dx);
    stepPast_ = alongZ ? std::array<int, 2>{0, dz > 0 ? 1 : -1} : std::array<int, 2>{dx > 0 ? 1 : -1, 0};
    const float lean = alongZ ? at.x - wayPoint.x : at.z - wayPoint.z;
    int side = lean < -0.05f ? -1 : 1;
    // Every other stall goes round the other way, in case that side is walled.
    if (stepCount_++ % 2 == 1) side = -side;
    stepAside_ = alongZ ? std::array<int, 2>{side, 0} : std::array<int, 2>{0, side};
    stepPhase_ = 1;
    stepFrom_ = at;
    stepSince_ = engine::Time::GameTime();
}

bool HeadlessPlayer::StepAround(GameMaster* hub) {
    if (stepPhase_ == 0) return false;
    const engine::GameObject* heroine = hub->playerObjectNow.Get();
    if (!heroine) {
        stepPhase_ = 0;
        ArrowKeys(0, 0);
        return false;
    }
    const engine::Vector3 at = heroine->transform()->Position();
    if (stepPhase_ == 3) {
        // Each axis is steered until she is level with the target on it.
        constexpr float kLevel = 0.3f;
        const float dx = stepTarget_.x - at.x, dz = stepTarget_.z - at.z;
        const int x = dx > kLevel ? 1 : dx < -kLevel ? -1 : 0;
        const int z = dz > kLevel ? 1 : dz < -kLevel ? -1 : 0;
        if ((x == 0 && z == 0) || engine::Time::GameTime() - stepSince_ > kWalkToSeconds) {
            stepPhase_ = 0;
            ArrowKeys(0, 0);
            return false;
        }
        ArrowKeys(x, z);
        return true;
    }
    const std::array<int, 2>& way = stepPhase_ == 1 ? stepAside_ : stepPast_;
    const float moved =
        (at.x - stepFrom_.x) * static_cast<float>(way[0]) + (at.z - stepFrom_.z) * static_cast<float>(way[1]);
    const double now = engine::Time::GameTime();
    if (moved >= (stepPhase_ == 1 ? kStepAside : kStepPast) || now - stepSince_ > kStepSeconds) {
        if (stepPhase_ == 2) {
            stepPhase_ = 0;
            ArrowKeys(0, 0);
            return false;
        }
        stepPhase_ = 2;
        stepFrom_ = at;
        stepSince_ = now;
        return true;
    }
    ArrowKeys(way[0], way[1]);
    return true;
}

void HeadlessPlayer::ArrowKeys(int x, int z) {
    using engine::KeyCode;
    const std::array<std::pair<KeyCode, KeyCode>, 2> keys{
        {{KeyCode::LeftArrow, KeyCode::RightArrow}, {KeyCode::DownArrow, KeyCode::UpArrow}}};
    const std::array<int, 2> want{x, z};
    for (size_t i = 0; i < 2; ++i) {
        if (keysHeld_[i] == want[i]) continue;
        engine::ScriptedInput& hand = Hand().AtFrame(Hand().NextFrame());
        if (keysHeld_[i] < 0) hand.KeyUp(keys[i].first);
        if (keysHeld_[i] > 0) hand.KeyUp(keys[i].second);
        if (want[i] < 0) hand.KeyDown(keys[i].first);
        if (want[i] > 0) hand.KeyDown(keys[i].second);
        keysHeld_[i] = want[i];
    }
}

std::vector<int> HeadlessPlayer::DistancesFrom(const AutoNavigationManeger& search, engine::Vector3 at) const {
    constexpr int n = AutoNavigationManeger::kGridSize;
    std::vector<int> distance(static_cast<size_t>(n * n), -1);
    auto walkable = [&](AutoNavigationManeger::Cell c) {
        const char k = search.At(c);
        return k == 'f' || k == 'r';
    };
    auto index = [](AutoNavigationManeger::Cell c) { return static_cast<size_t>(c.y * n + c.x); };
    const AutoNavigationManeger::Cell start = search.AutoNavigationWorldPosToBufferPosition(at);
    if (!AutoNavigationManeger::AutoNavigationBufferClipping(start)) return distance;
    // The whole room counts as reached: steps between its own floor cells cost nothing.
    std::deque<AutoNavigationManeger::Cell> queue{start};
    distance[index(start)] = 0;
    while (!queue.empty()) {
        const AutoNavigationManeger::Cell c = queue.front();
        queue.pop_front();
        for (int d = 0; d < 4; ++d) {
            const AutoNavigationManeger::Cell next = AutoNavigationManeger::AutoNavigationBufferForward(c, d);
            if (!AutoNavigationManeger::AutoNavigationBufferClipping(next) || !walkable(next)) continue;
            const bool sameRoom = distance[index(c)] == 0 && search.At(c) == 'f' && search.At(next) == 'f';
            const int through = distance[index(c)] + (sameRoom ? 0 : 1);
            int& known = distance[index(next)];
            if (known >= 0 && known <= through) continue;
            known = through;
            if (sameRoom) queue.push_front(next);
            else queue.push_back(next);
        }
    }
    return distance;
}

int HeadlessPlayer::RouteDistance(const AutoNavigationManeger& search, const std::vector<int>& distances,
                                  const std::vector<engine::Vector3>& route) const {
    constexpr int n = AutoNavigationManeger::kGridSize;
    int best = -1;
    auto look = [&](engine::Vector3 p) {
        const AutoNavigationManeger::Cell c = search.AutoNavigationWorldPosToBufferPosition(p);
        if (!AutoNavigationManeger::AutoNavigationBufferClipping(c)) return;
        const int d = distances[static_cast<size_t>(c.y * n + c.x)];
        if (d >= 0 && (best < 0 || d < best)) best = d;
    };
    // Along each leg in steps of a quarter chip, so a room crossed without a
    // way-point inside still counts.
    const float step = std::max(search.chipBaseSize * 0.25f, 0.05f);
    for (size_t i = 1; i < route.size(); ++i) {
        const engine::Vector3 a = route[i - 1], b = route[i];
        const float length = engine::math::Magnitude(b - a);
        const int parts = std::min(4000, static_cast<int>(length / step) + 1);
        for (int k = 0; k <= parts; ++k) look(a + (b - a) * (static_cast<float>(k) / static_cast<float>(parts)));
    }
    return best;
}

bool HeadlessPlayer::ChooseDirection(GameMaster* hub, engine::GameObject* room) {
    const double now = engine::Time::GameTime();
    if (padSeenAt_ < 0) padSeenAt_ = now;
    if (now - padSeenAt_ < kPadReadTime) return true;
    padSeenAt_ = -1;
    AutoNavigationControllerButton* pad = Pad(hub);
    AutoNavigationManeger* search = pad ? pad->AutoNavigationManegerScript.Get() : nullptr;
    if (!search) return false;
    if (choiceRoom_.Get() != room) {
        choiceRoom_ = room;
        bestRoomDistance_ = -1;
        fruitlessChoices_ = 0;
    }
    const std::vector<int> distances = DistancesFrom(*search, room->transform()->Position());
    // The directions the pad offers, tried as the search would walk them.
    const std::array<bool, 4> open = search->firstDIrectionFlag;
    int chosen = -1, chosenDistance = -1;
    for (int d = 0; d < 4; ++d) {
        if (!open[static_cast<size_t>(d)]) continue;
        const int distance = RouteDistance(*search, distances, search->AutoNaviRouteSearch(d));
        if (distance < 0) continue;
        if (chosen < 0 || distance < chosenDistance) {
            chosen = d;
            chosenDistance = distance;
        }
    }
    search->firstDIrectionFlag = open;
    if (chosen < 0) return false;
    if (bestRoomDistance_ < 0 || chosenDistance < bestRoomDistance_) {
        bestRoomDistance_ = chosenDistance;
        fruitlessChoices_ = 0;
    } else if (++fruitlessChoices_ > kFruitlessChoices) {
        return false;
    }
    engine::GameObject* button = pad->directionButtonObj[static_cast<size_t>(chosen)].Get();
    auto* receiver = button ? button->GetComponent<AutoNavigationButtonReceved>() : nullptr;
    if (!receiver) return false;
    receiver->AutoNavigationDirectionButtonPushInit();
    return true;
}

engine::GameObject* HeadlessPlayer::NextTarget(GameMaster* hub) const {
    if (engine::GameObject* room = NextRoom(hub)) return room;
    // Every room she can reach has fought: the floor's portal leads on.
    for (PortalMain* portal : world().FindObjectsOfType<PortalMain>())
        if (portal->gameObject()->activeInHierarchy()) return portal->gameObject();
    return nullptr;
}

engine::GameObject* HeadlessPlayer::NextRoom(GameMaster* hub) const {
    const StageMakeManeger* stage = hub->stageMakeManegerScript.Get();
    if (!stage) return nullptr;
    // Rooms in the order of their numbers, as the floors are laid out to be walked.
    engine::GameObject* next = nullptr;
    int nextNumber = 0;
    for (const auto& ref : stage->areaObject) {
        engine::GameObject* room = ref.Get();
        if (!room || !RoomArmed(room)) continue;
        if (std::any_of(lockedOut_.begin(), lockedOut_.end(), [&](const auto& r) { return r.Get() == room; })) continue;
        const auto* area = room->GetComponent<AreaBlockBaseMain>();
        const int number = area ? area->roomNumber : 0;
        if (!next || number < nextNumber) {
            next = room;
            nextNumber = number;
        }
    }
    return next;
}

bool HeadlessPlayer::OpenDoorNear(GameMaster* hub, engine::Vector3 at) {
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
            engine::Log::Info("HeadlessPlayer: opens door ", i, " of \"", room->name(), "\" (",
                              hub->DoorConditionStringGet(room->name(), static_cast<int>(i)), ")");
            hub->DoorConditionSet(room->name(), static_cast<int>(i));
            door->AreaDoorOpen();
            return true;
        }
    }
    return false;
}

bool HeadlessPlayer::NextArea(GameMaster* hub) {
    std::string dungeon = dungeon_, area;
    if (hub->nowPlayAreaName == kRandomArea) {
        // A random floor leads on through its portal: the next random floor, or the boss's.
        std::tie(dungeon, area) = RandomPortalDestination(hub);
        if (area.empty()) return false;
    } else {
        // The area after the one she is in: a portal she walked through has moved her on already.
        for (size_t i = 0; i < areas_.size(); ++i)
            if (areas_[i] == hub->nowPlayAreaName) areaIndex_ = i;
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

// --- The result's rewards and the continue choice ----------------------------------------------------------

bool HeadlessPlayer::PressShown(UIManeger* ui, const char* part) {
    engine::GameObject* go = ui->FindShownPart(part);
    auto* button = go ? go->GetComponent<UIButtonScript>() : nullptr;
    if (!button) return false;
    button->PushButton();
    return true;
}

bool HeadlessPlayer::ChooseContinueItem(UIManeger* ui) {
    // A player looks over the continue items held and picks one: the one held
    // most often, so the rarer ones are kept for later.
    engine::GameObject* list = ui->FindShownPart(kContinueItemList);
    if (!list) return true;
    const auto* menu = list->GetComponent<GameOverContinueItemSelectMenu>();
    if (menu && !menu->gameMasterScript) return false;  // the list is built in its first frame
    IconButtonTreasureBox* best = nullptr;
    int bestCount = -1;
    const GameMaster* hub = hub_.Get();
    ItemManeger* items = hub ? hub->ItemManegerScript.Get() : nullptr;
    for (auto* icon : list->GetComponentsInChildren<IconButtonTreasureBox>()) {
        const int count = items ? items->GetItemCountFromItemID(icon->itemID) : 0;
        if (count > bestCount) {
            best = icon;
            bestCount = count;
        }
    }
    if (best) best->IconButtonPush();
    return true;
}

bool HeadlessPlayer::TakeRewards(GameMaster* hub, UIManeger* ui) {
    const double now = engine::Time::GameTime();
    // Each screen is read for a moment before it is answered.
    if (rewardStep_ > 0 && now - rewardStepAt_ < kReadTime) return false;
    switch (rewardStep_) {
        case 0:  // the result menu's button leads to the reward boxes
            if (!PressShown(ui, kResultRewardButton)) return false;
            break;
        case 1:
            if (!PressShown(ui, kRewardSelectButton)) return false;
            break;
        case 2: {
            engine::GameObject* list = ui->FindShownPart(kRewardBoxList);
            const BlackBoard* board = hub->gameMasterBaclCoardScript.Get();
            if (!list || !board || !ui->FindShownPart(kRewardGetButton)) return false;
            // As many boxes as the rank allows, from the first box on.
            for (auto* box : list->GetComponentsInChildren<RewardTreasureBoxIconButtonTreasureBox>()) {
                if (board->rewardTreasureBoxSelectCount >= board->rewardTreasureBoxMaxCount) break;
                if (!box->pushFlag) box->IconButtonPush();
            }
            if (!PressShown(ui, kRewardGetButton)) return false;
            break;
        }
        case 3:
            // After the OK the result ends by itself and leads back to the menus.
            if (!PressShown(ui, kRewardOkButton)) return false;
            ++rewardStep_;
            return true;
        default: return true;
    }
    ++rewardStep_;
    rewardStepAt_ = now;
    return false;
}
