// The start of a play: level correction, the arena's conditions, the tower and
// arena starts, the common mode start that makes the heroine, and the opening of
// one floor (also the entry of a tower's next area).
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/resources/TextUtil.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/flow/ArenaBattleTimeCounterBoard.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/AutoRecoverHp.h"
#include "game/player/TapControll.h"
#include "game/player/HeroineTemplateCheck.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/player/controller.h"
#include "game/stage/RandomDungeonMaker.h"
#include "game/stage/MiniMapManeger.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/EquipItemControll.h"
#include "game/ui/MultipleDigits.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/UIManeger.h"

// Starts a play in the arena or a tower and opens its first floor. Each start sets the mode,
// corrects the enemy levels, picks the music and the equipment grade, and then hands over to
// ModeStart. ModeStart clears the counters of the last play and makes the heroine; only if that
// succeeds does DungeonPlayinit build the floor, turn the camera and HUD to the game and set
// isGamePlay. The order matters because the later steps read fields the earlier ones filled, such
// as towerAreaLevel, BGMname and playerObjectNow. Per-play resets belong in ModeStart, since a
// tower's next area enters at DungeonPlayinit.
ENGINE_REGISTER(GameMaster) {
    r.Method("LevelCorrectionInit", &GameMaster::LevelCorrectionInit);
    r.Method("ArenaModeConditionValueInit", &GameMaster::ArenaModeConditionValueInit);
    r.Method("ArenaModeConditionInit", &GameMaster::ArenaModeConditionInit);
    r.Method("ArenaModeGameStart", &GameMaster::ArenaModeGameStart);
    r.Method("NowPlayTowerAndAreaNameGet", &GameMaster::NowPlayTowerAndAreaNameGet);
}

namespace {
// Used twice in the level correction: as the share of the heroine's level below which a stage
// counts as weak, and as the cap on the raised HP level.
constexpr float kPoint8 = 0.8f;
constexpr const char* kTimeCounterBoardPath = "UI/ArenaBattleTimeCounterBoard";
// Serves as the dungeon name, as the key for the arena's highest equipment grade, and as the test
// that holds back the pause when a floor opens.
constexpr const char* kArenaDungeon = "ArenaStage";
constexpr const char* kRandomArea = "RandomArea";

// A single-precision product truncated toward zero; values past the 64-bit range
// stop at its ends instead of being undefined.
int64_t TruncF(float v) {
    // NaN fails both comparisons below, so it needs its own test before the cast, which is
    // undefined for it.
    if (std::isnan(v)) return 0;
    // As a float this constant rounds to 2^63, the first value too large for int64_t, so >=
    // catches exactly what the cast could not hold.
    if (v >= 9.2233720e18f) return std::numeric_limits<int64_t>::max();
    if (v <= -9.2233720e18f) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

}  // namespace

// --- Level correction ---------------------------------------------------------------------

void GameMaster::LevelCorrectionInit(int stageLevel) {
    // Widened to 64 bits at once so that the sums below stay clear of int overflow. In the
    // formulas S is the stage level, W the weapon's and P the heroine's base level.
    const int64_t S = stageLevel;
    // A missing manager counts as level 1, so the formulas still give usable levels.
    const int64_t W = saveManegerScript ? saveManegerScript->NowWeaponLevelGet() : 1;
    const int64_t P = levelManegerScript ? levelManegerScript->playerBaseLavel : 1;
    nowWeaponLevel = W;
    // Integer division drops the half: W 5 and P 10 give 7.
    const int64_t A = (W + P) / 2;
    playerAvaregeLevel = A;
    towerAreaLevel = S;
    // The level manager keeps its own copy, so both must be written together.
    if (levelManegerScript) levelManegerScript->towerAreaLevel = S;

    const float limit = kPoint8 * static_cast<float>(P);
    // Example with P 100, W 60, S 50: the limit is 80 and A is 80, so ATK becomes (80 + 50) * 0.5
    // = 65 and HP (50 + 60) * 0.6 = 66.
    if (static_cast<float>(S) < limit) {
        // The stage is well below the heroine: the enemies are raised towards her.
        enemyATKbaseLevel = TruncF(static_cast<float>(A + S) * 0.5f);
        // A weapon at or below the heroine counts with its own level; one above her counts only
        // with the average, which softens its pull on the enemies' HP.
        const int64_t lower = P >= W ? W : A;
        enemyHPbaseLevel = TruncF(static_cast<float>(S + lower) * 0.6f);
        // The blend can fall below the stage when the weapon is weak. With P 100, W 10, S 70 it
        // gives ATK 62 and HP 48, and both are lifted back to 70.
        if (enemyATKbaseLevel < S) enemyATKbaseLevel = S;
        if (enemyHPbaseLevel < S) enemyHPbaseLevel = S;
        // With P 100, W 140, S 50 the HP formula gives 102 and is cut to 80. The cap cannot undo
        // the floor above, because S is already below the limit in this branch.
        if (static_cast<float>(enemyHPbaseLevel) > limit) enemyHPbaseLevel = TruncF(limit);
    } else if (P >= W || S < P) {
        // The stage is close to her level or above it, so its own level stands for both values
        // unless the weapon is ahead.
        enemyHPbaseLevel = S;
        enemyATKbaseLevel = S;
        // Reached only when S is below P but not below the limit. With P 100, W 120, S 90, HP
        // stays 90 and ATK becomes 105.
        if (W > P) enemyATKbaseLevel = TruncF(static_cast<float>(W + S) * 0.5f);
    } else {
        // A weapon above the heroine on a stage above her: both grow with the square.
        const float diff = static_cast<float>(S - P);
        // With P 100, W 120, S 110 the gap is 10 and d is 100, so HP is 110 + 25 = 135 and ATK 120
        // + 16 = 136. At S equal to P, d is 0 and the values are simply S and W.
        const int64_t d = TruncF(diff * diff);
        enemyHPbaseLevel = S + d / 4;
        enemyATKbaseLevel = W + d / 6;
    }
    engine::Log::Info("GameMaster: level correction S=", S, " W=", W, " P=", P, " HP base ", enemyHPbaseLevel,
                      " ATK base ", enemyATKbaseLevel);
}

// --- Arena conditions -------------------------------------------------------------------------

void GameMaster::ArenaModeConditionValueInit() {
    // The board itself is removed by the callers, which destroy it before they
    // forget it; forgetting it here first would leave it on the HUD.
    arenaBattleTimeLimitFlag = false;
    // The defaults are no time limit, both kinds of item allowed and no special condition.
    // ArenaConditionWordApply only tightens them, so this must run before the words are applied.
    arenaBattleTimeLimit = 0;
    recoverItemUse = true;
    abilityItemUse = true;
    otherConditionFlag = 0;
    // The Japanese text is also the lookup key for the translation, so changing it here means
    // changing the translation data too. Without the translator it is shown as it is.
    const std::string none = "その他：なし";
    otherCondition = translattionManeger ? translattionManeger->TranslationMessageToLocal(none) : none;
}

// Can be called when there is no board. The handle is emptied so that no later call works on an
// object due for destruction.
void GameMaster::TimeCounterBoardRemove() {
    if (engine::GameObject* board = timeCounterBoardObj.Get()) engine::Destroy(board);
    timeCounterBoardObj = nullptr;
}

// Rebuilds the conditions of the chosen arena stage from scratch, so choosing another stage never
// carries a limit over. An empty list leaves the defaults.
void GameMaster::ArenaModeConditionInit() {
    TimeCounterBoardRemove();
    ArenaModeConditionValueInit();
    const std::string list = uiManegerScript ? uiManegerScript->ArenaOptionalConditionGet(nowArenaStageNumber) : "";
    if (list.empty()) return;
    // A list such as "TimeLimit$NoDamage" applies two conditions in turn. The pieces are views
    // into list, which therefore has to outlive the loop.
    for (std::string_view word : engine::TextUtil::Split(list, '$')) ArenaConditionWordApply(std::string(word));
}

// Words are matched exactly, and one that is not known is ignored without a log entry. The
// spellings, AbiliryItemLimit included, are keys from the stage data and must not be corrected on
// this side alone.
void GameMaster::ArenaConditionWordApply(const std::string& word) {
    if (word == "TimeLimit") {
        arenaBattleTimeLimitFlag = true;
        const float limit = uiManegerScript ? uiManegerScript->ArenaLimitTimeGet(nowArenaStageNumber) : 0.0f;
        engine::Transform* hud = parameterCanvas ? parameterCanvas->transform() : nullptr;
        engine::GameObject* board = nullptr;
        // Prefers the designed board; if its template is missing, a bare object takes its place so
        // that the time limit still counts.
        if (TemplateRef t = engine::Template::Load(kTimeCounterBoardPath)) {
            board = engine::Instantiate(*t, hud);
        } else {
            // Logged once under its key, since this runs each time such a stage is chosen.
            engine::Log::Once(
                engine::LogLevel::Warning, "GameMaster:timecounterboard",
                "GameMaster: no template \"UI/ArenaBattleTimeCounterBoard\"; a board without text counts");
            board = world().CreateGameObject("ArenaBattleTimeCounterBoard(Clone)", hud);
        }
        timeCounterBoardObj = board;
        auto* counter = board->GetComponent<ArenaBattleTimeCounterBoard>();
        // Covers both the bare object and a template that lacks the component, so counter is set
        // before the call below.
        if (!counter) counter = board->AddComponent<ArenaBattleTimeCounterBoard>();
        counter->TimeCounterInit(limit);
        arenaBattleTimeLimit = limit;
    } else if (word == "LifeForceRecoverItemLimit") {
        recoverItemUse = false;
    } else if (word == "AbiliryItemLimit") {
        abilityItemUse = false;
    } else if (word == "NoDamage") {
        // 1 stands for the no-damage condition and 0 for none.
        otherConditionFlag = 1;
        const std::string text = "その他：ノーダメージ";
        otherCondition = translattionManeger ? translattionManeger->TranslationMessageToLocal(text) : text;
    }
}

// --- The two starts --------------------------------------------------------------------------------

void GameMaster::ArenaModeGameStart() {
    // Does not touch the arena conditions: whatever ArenaModeConditionInit last set for this stage
    // applies to the play.
    gameModeNuber = kArenaMode;
    if (EquipOptionManeger* options = EquipOptionManegerScript.Get()) options->EquipOptionAllParameterInit();
    UIManeger* ui = uiManegerScript.Get();
    // Must come before the next line, which copies the towerAreaLevel it sets. Without the UI
    // manager the stage level is 0.
    LevelCorrectionInit(ui ? ui->ArenaStageAreaLevelGet(nowArenaStageNumber) : 0);
    startTowerAreaLevel = towerAreaLevel;
    if (SaveManeger* save = saveManegerScript.Get()) {
        BGMname = save->ArenaBattleModeBGMGet(nowArenaStageNumber);
        nowWorldEquipGradeMax = save->NowWorldEquipGradeMaxGet(kArenaDungeon);
    }
    ModeStart(kArenaDungeon, ui ? ui->ArenaStageAreaNameGet(nowArenaStageNumber) : std::string());
    if (SaveManeger* save = saveManegerScript.Get())
        save->newStageFlagReset(ui ? ui->ArenaIDnameGet(nowArenaStageNumber) : std::string());
}

// The tower start. Unlike the arena start it resets the conditions itself, so a time limit or item
// ban left from an arena stage does not reach the tower.
void GameMaster::SurvivalModeStart(std::string dungeon, std::string area, int level) {
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (board) board->nowRandomDungeonAreaNo = 0;
    ArenaModeConditionValueInit();
    gameModeNuber = kTowerMode;
    if (board) board->pet01appearBattleCount = 0;
    TimeCounterBoardRemove();
    if (EquipOptionManeger* options = EquipOptionManegerScript.Get()) options->EquipOptionAllParameterInit();
    SaveManeger* save = saveManegerScript.Get();
    // The world adds its own levels to the area's: area level 30 with a world value of 5 is
    // corrected as stage level 35.
    LevelCorrectionInit(level + (save ? save->WorldConditionLevelDataGet(playWorldNumber) : 0));
    // Keeps the level this play began with, apart from towerAreaLevel, which the level correction
    // overwrites each time it runs.
    startTowerAreaLevel = towerAreaLevel;
    if (ItemManeger* items = ItemManegerScript.Get())
        nowWorldIncarnationCount = items->GetWorldIncarnationCount(playWorldNumber);
    if (save) {
        BGMname = save->worldBGMNameGet(playWorldNumber);
        // The world's highest grade is stored under its untranslated name.
        const std::string worldLine = save->WorldInitDataGet(playWorldNumber);
        const auto worldName = engine::TextUtil::FieldAt(worldLine, ',', 0);
        // The name is the first comma-separated field of the world's line. If that field is
        // missing, the grade is asked for under an empty name.
        nowWorldEquipGradeMax = save->NowWorldEquipGradeMaxGet(std::string(worldName.value_or("")));
    }
    ModeStart(dungeon, area);
    if (save) save->newStageFlagReset(dungeon);
}

// The part both starts share. It expects the level correction and BGMname to be done, and either
// opens the floor or returns to the menus.
void GameMaster::ModeStart(std::string dungeon, std::string area) {
    SaveManeger* save = saveManegerScript.Get();
    if (save) save->EffectInitialize();
    if (EffectManeger* effects = effectManegerScript.Get()) effects->HitDamegeTextObjInit();
    if (StageResultManeger* result = StageResultManegerScript.Get()) result->StageResultManegerGameStartInit();
    int weaponID = save ? save->NowWeaponIDGet() : 0;
    // Checked before it is used as an index. The fallback takes for granted that the table has an
    // entry for weapon 0.
    if (weaponID < 0 || weaponID >= static_cast<int>(specialMovenameAll.size())) {
        engine::Log::Warning("GameMaster: weapon ID ", weaponID, " has no special moves; those of weapon 0 are used");
        weaponID = 0;
    }
    for (int i = 0; i < 3; ++i) specialMoveName[i] = specialMovenameAll[weaponID][i];
    totalSPpoint = 0;
    totalEnemyDeathHP = 0;
    totalEnemyDamageHP = 0;
    // Passes on the towerAreaLevel set by LevelCorrectionInit, which is why both starts run the
    // correction first.
    if (LevelManeger* levels = levelManegerScript.Get()) levels->LevelManegerInit(towerAreaLevel);
    if (MultipleDigitsInstantObj)
        if (auto* digits = MultipleDigitsInstantObj->GetComponentInChildren<MultipleDigits>(true))
            digits->MultipleDigitsInit();

    // The heroine is made before the floor because DungeonPlayinit hands her to the camera and the
    // effects.
    if (!PlayerObjectCreate()) {
        // Without a whole heroine there is no play: back to the menus.
        GameTopMenuInit();
        // Nothing has been built or switched to play mode yet, so going back to the menus needs no
        // floor to be taken down.
        return;
    }

    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) {
        board->tutorialDashFlag = false;
        board->tutorialSkipFlag = true;  // menu buttons answer again
    }
    if (controller* heroine = playerObjectNowScript.Get()) {
        heroine->ChargeGaugeObjSet();
        heroine->playerWeaponID = save ? save->NowWeaponIDGet() : 0;
    }
    DungeonPlayinit(dungeon, area);
}

// Checks both templates before anything is created, so a refusal leaves no half-made heroine in
// the scene. Returns true only when playerObjectNow and the handles to her components have been
// set.
bool GameMaster::PlayerObjectCreate() {
    playerObjectPrefab = equipItemControllScript ? equipItemControllScript->PlayerObjectGet() : nullptr;
    const TemplateRef weapon = equipItemControllScript ? equipItemControllScript->NowPlayWeaponObjectGet() : nullptr;
    const std::vector<std::string> problems = HeroineTemplateCheck::Play(playerObjectPrefab.get(), weapon.get());
    if (!problems.empty()) {
        // All problems go to the log, but only the first goes to the event log and to the player.
        for (const std::string& p : problems) engine::Log::Error("GameMaster: ", p);
        engine::EventLog::Emit("play refused: " + problems.front());
        if (SystemMessageManeger* messages =
                uiManegerScript ? uiManegerScript->gameObject()->GetComponent<SystemMessageManeger>() : nullptr)
            messages->SystemMessageSet(problems.front());
        playerObjectPrefab = nullptr;
        return false;
    }
    // The dereference depends on the check above reporting a null template as a problem.
    engine::GameObject* heroine = engine::Instantiate(*playerObjectPrefab);
    playerObjectNow = heroine;
    // These handles all belong to the new heroine and are replaced together, so none of them still
    // refers to the one from the last play.
    playerObjectNowScript = heroine->GetComponent<controller>();
    tapControllScript = heroine->GetComponent<TapControll>();
    autoPlayControllScript = heroine->GetComponent<AutoPlayControll>();
    autoRecoverControllScript = heroine->GetComponent<AutoRecoverHp>();
    return true;
}

// --- Opening a floor ---------------------------------------------------------------------------------

void GameMaster::DungeonPlayinit(std::string dungeon, std::string area) {
    // Opens one floor for the heroine who already exists. It does not create her or clear the
    // play's totals, so both carry over into a tower's next area.
    nowPLayDungeonName = dungeon;
    nowPlayAreaName = area;
    resultChk = false;
    PlayEndingReset();

    // The stage builder is a scene reference; a scene that did not set it still has
    // the builder on its object.
    if (!stageMakeManegerScript)
        if (engine::GameObject* o = engine::Find("StageMakeManeger"))
            stageMakeManegerScript = o->GetComponent<StageMakeManeger>();
    StageMakeManeger* stage = stageMakeManegerScript.Get();
    // Only logged: the rest of the opening still runs, with each use of the stage guarded.
    if (!stage) engine::Log::Error("GameMaster: no StageMakeManeger; the floor ", dungeon, area, " is not built");

    // The builder is used in two steps, prepared here and built further down, with the waves and
    // the door condition settled in between.
    if (stage) stage->StageFloorInitialize(dungeon, area);
    if (area == kRandomArea) {
        if (RandomDungeonMaker* maker = RandomDungeonMakerScript.Get()) maker->RandomDungeonMakeInit();
        else engine::Log::Error("GameMaster: no RandomDungeonMaker; the random floor ", dungeon, " is not made");
        // The random layout is made first and its waves are fetched after. The key is the dungeon
        // and area names joined without a separator.
        RandomDungeonWaveGet(dungeon + area);
    } else {
        DungeonWaveInit(dungeon + area);
    }
    MakeSceneDoorCondition();
    if (stage) {
        stage->StageFloorMake(dungeon, area);
        stage->StageObjectMake(dungeon, area);
    }
    if (MiniMapManeger* maps = miniMapManeger.Get()) maps->MiniMapON();

    if (engine::Camera* cam = m_camera.Get()) cam->clearFlags = engine::CameraClearFlags::Skybox;
    // The menu heroine gives way to the playable one. On a later floor the handle is already empty
    // and this does nothing.
    if (engine::GameObject* menuHeroine = HeroineMenuBackObj.Get()) engine::Destroy(menuHeroine);
    HeroineMenuBackObj = nullptr;

    // The HUD takes input only once the 0.8 second fade is over. Without a HUD group, HudFade runs
    // the callback at once.
    HudFade(1.0f, 0.8f, [this] { ParameterCanvasIntractiveON(); });
    // Only the arena holds the pause back; other dungeons leave the flag as it is.
    if (dungeon == kArenaDungeon) pauseOKFlag = false;  // the wave banner allows it again
    enemyPlayerMaximumDistance = 0;

    engine::GameObject* heroine = playerObjectNow.Get();
    // The camera leaves its menu pose here and is given the heroine to show.
    if (mainCameraObj)
        if (auto* cam = mainCameraObj->GetComponent<ThirdPersonCamera>()) cam->MainCameraGameViewInit(heroine);
    if (EffectManeger* effects = effectManegerScript.Get()) effects->PlayerObjectSet(heroine);

    if (engine::GameObject* cover = gameOverFadeBackImage.Get())
        if (auto* g = cover->GetComponent<engine::Graphic>())
            engine::TweenTargets::Fade(
                g, [g] { return g->color().a; },
                [g](float a) {
                    // Reads the current colour and changes only its alpha, so the cover keeps its
                    // tint while it fades out.
                    engine::Color c = g->color();
                    c.a = a;
                    g->SetColor(c);
                },
                0.0f, 0.8f);

    // Plays what the start method chose, so a tower's next area goes on with the same music.
    if (AudioManeger* audio = audioManegerScript.Get()) audio->BGMPlay(BGMname);
    // Set near the end, when the floor, camera and music are in place, so code that looks at the
    // flag does not see a half-opened floor.
    isGamePlay = true;
    gameMode = kGameModeStage;
    if (SaveManeger* save = saveManegerScript.Get()) save->StageStartBeforIventCheck();
    engine::EventLog::Emit(engine::Log::Concat("play started ", dungeon, " ", area, " level ", towerAreaLevel));
}

// The same joined form that DungeonPlayinit uses as the key for the waves.
std::string GameMaster::NowPlayTowerAndAreaNameGet() { return nowPLayDungeonName + nowPlayAreaName; }

// Fades the HUD to the given alpha and then calls done, which may be empty.
void GameMaster::HudFade(float alpha, float seconds, std::function<void()> done) {
    engine::CanvasGroup* hud = HudGroup();
    if (!hud) {
        // With nothing to fade, the follow-up runs immediately; otherwise a caller waiting to
        // switch input on would wait for good.
        if (done) done();
        return;
    }
    auto tween = engine::TweenTargets::Fade(
        hud, [hud] { return hud->alpha; }, [hud](float a) { hud->alpha = a; }, alpha, seconds);
    // done is moved into the tween, so it must not be used after this line.
    if (done) tween.OnComplete(std::move(done));
}
