// The wave script of a floor and the wave runner: one command each time the
// wave timer runs out, while the per-frame gate is open.
#include <string_view>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/flow/ArenaTreasureBox.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/WaveScript.h"
#include "game/fx/AudioManeger.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/RandomDungeonMaker.h"
#include "game/ui/UIManeger.h"
#include "game/ui/WaveNumText.h"

// The wave runner's part of the hub's named methods (the rest are in GameMaster.cpp).
ENGINE_REGISTER(GameMaster) {
    r.Method("DungeonWaveInit", &GameMaster::DungeonWaveInit);
    r.Method("RandomDungeonWaveGet", &GameMaster::RandomDungeonWaveGet);
    r.Method("WaveEnemyObjectSet", &GameMaster::WaveEnemyObjectSet);
    r.Method("MakeSceneDoorCondition", &GameMaster::MakeSceneDoorCondition);
    r.Method("DungeonAreaWaveInit", &GameMaster::DungeonAreaWaveInit);
    r.Method("SurvivalWaveInit", &GameMaster::SurvivalWaveInit);
    r.Method("waveCommandGet", &GameMaster::waveCommandGet);
    r.Method("BossBattleStartInit", &GameMaster::BossBattleStartInit);
    r.Method("WaveInformationOut", &GameMaster::WaveInformationOut);
    r.Method("WaveInformationOutRTN", &GameMaster::WaveInformationOutRTN);
    // The name is bound to EnemyPopUpCommandLine, which takes a whole comma-separated line as
    // text. The "time" and "destroy" commands below call EnemyPopUpCommand instead, with fields
    // that are already split.
    r.Method("EnemyPopUpCommand", &GameMaster::EnemyPopUpCommandLine);
    r.Method("EnemyCounterMinus", &GameMaster::EnemyCounterMinus);
    r.Method("DeathEnemyCounterPlus", &GameMaster::DeathEnemyCounterPlus);
    r.Method("FieldEnemyObjectAllErase", &GameMaster::FieldEnemyObjectAllErase);
}

namespace {
constexpr std::size_t kWorkLines = WaveScript::kCommandLines;
constexpr std::size_t kTemplateSlots = WaveScript::kTemplateSlots;

// Copies each field into its own string, so the result does not depend on the line it was cut
// from.
std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> out;
    for (std::string_view f : engine::TextUtil::Split(line, ',')) out.emplace_back(f);
    return out;
}

// Lets callers read optional fields without checking the count. The result refers either into
// fields or to the static empty string, so a caller that passes a temporary list must copy the
// text within the same statement, as WaveCommandRun does.
const std::string& FieldOrEmpty(const std::vector<std::string>& fields, std::size_t i) {
    static const std::string empty;
    return i < fields.size() ? fields[i] : empty;
}

// Where a script's 0-based line sits, as an editor counts it.
std::string Where(const std::string& source, std::size_t index) { return engine::TextReader::Where(source, index); }
}  // namespace

// --- The gate -----------------------------------------------------------------------------

bool GameMaster::WaveGateOpen() const {
    // Pause, slow motion, a special move or a banner stop the wave timer; so does
    // the time before the first room of a floor has started its battle.
    return isGamePlay && gameMode == kGameModeStage && SpecialMoveReadyFlag && engine::Time::TimeScale() == 1.0f &&
           static_cast<bool>(areaCenterObject);
}

void GameMaster::Update() {
    if (!WaveGateOpen()) return;
    // The wave timer is counted down in this call and nowhere else, so a closed gate freezes it
    // and the script resumes with the remaining time.
    WaveCommandRun();
    enemyPlayerMaximumDistance = 0;
}

// --- Loading a floor's script ------------------------------------------------------------

void GameMaster::DungeonWaveInit(std::string sceneName) {
    const std::string path = WaveScript::Path(sceneName);
    playSceneName = sceneName;
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    std::vector<std::string> lines;
    if (!reader.Loaded()) {
        // Not fatal: the empty line list still goes to WaveScriptSet, which then clears the enemy
        // templates of the floor before.
        engine::Log::Error(path, ": the wave script is missing; the floor has no battles");
    } else {
        lines.reserve(reader.LineCount());
        for (std::size_t i = 0; i < reader.LineCount(); ++i) lines.emplace_back(reader.Line(i));
    }
    WaveScriptSet(std::move(lines), path);
}

// Takes the lines from the dungeon maker instead of a text resource. From WaveScriptSet on, both
// sources share one path, so generated lines must follow the same layout as a script file.
void GameMaster::RandomDungeonWaveGet(std::string sceneName) {
    playSceneName = sceneName;
    std::vector<std::string> lines;
    if (RandomDungeonMaker* maker = RandomDungeonMakerScript.Get()) lines = maker->MakeWaveDataGet();
    if (lines.empty())
        engine::Log::Error("GameMaster: no generated wave lines for ", sceneName, "; the floor has no battles");
    WaveScriptSet(std::move(lines), "random wave lines of " + sceneName);
}

bool GameMaster::WaveScriptSet(std::vector<std::string> lines, const std::string& where) {
    // Set before the templates are made, because WaveEnemyObjectSet names this source in its
    // messages.
    waveScriptSource = where;
    dungeonWaveWork = std::move(lines);
    bool sound = true;
    if (dungeonWaveWork.empty()) {
        WaveEnemyObjectSet("");
        return false;
    }
    // Every section must reach its end word within the command buffer;
    // the rooms refuse a section that does not (DungeonAreaWaveInit).
    std::size_t a = 1;
    bool sawEof = false;
    while (a < dungeonWaveWork.size()) {
        if (dungeonWaveWork[a] == "EOF") {
            sawEof = true;
            break;
        }
        // A section at line a needs its door lines at a + 1 to a + 4. With a = 1 the list must
        // therefore hold at least 6 lines.
        if (a + 4 >= dungeonWaveWork.size()) {
            engine::Log::Error(Where(where, a), ": section \"", engine::TextUtil::Escape(dungeonWaveWork[a]),
                               "\" ends before its four door lines");
            sound = false;
            break;
        }
        // The first command line, after the name and the four door lines.
        std::size_t end = a + 5;
        while (end < dungeonWaveWork.size() && dungeonWaveWork[end] != "EndAreaWave") ++end;
        if (end >= dungeonWaveWork.size()) {
            engine::Log::Error(Where(where, a), ": section \"", engine::TextUtil::Escape(dungeonWaveWork[a]),
                               "\" has no \"EndAreaWave\"; its room clears without a battle");
            sound = false;
            break;
        }
        const std::size_t count = end - (a + 5) + 1;
        if (count > kWorkLines) {
            // The position reported is the first line that no longer fits, not the start of the
            // section.
            engine::Log::Error(Where(where, a + 5 + kWorkLines), ": section \"",
                               engine::TextUtil::Escape(dungeonWaveWork[a]), "\" has ", count,
                               " command lines; the buffer holds ", kWorkLines,
                               ", so its room clears without a battle");
            // No break here: the end of this section is known, so the sections after it can still
            // be checked.
            sound = false;
        }
        a = end + 1;
    }
    // Reported only when nothing else was wrong, because a section that is cut short ends the scan
    // before "EOF" could be seen.
    if (!sawEof && sound) {
        engine::Log::Error(where, ": the wave script has no \"EOF\" line");
        sound = false;
    }
    WaveEnemyObjectSet(dungeonWaveWork[0]);
    return sound;
}

// Replaces the whole template set: destroys the old instances, empties the slots, then loads one
// template for each comma-separated name and makes an inactive instance of it. An empty para only
// clears. A slot's index is the position of its name in the list, and it stays so when a name is
// skipped: if the second of three names fails to load, the third is still template 2.
void GameMaster::WaveEnemyObjectSet(std::string para) {
    for (ObjectRef& held : survivalWaveEnemyObject)
        if (engine::GameObject* o = held.Get()) engine::Destroy(o);
    // Every slot starts empty: a name without a template must not leave the
    // previous floor's enemy behind its index.
    for (std::size_t i = 0; i < kTemplateSlots; ++i) {
        survivalWaveEnemyObject[i] = nullptr;
        survivalWaveEnemyTemplate[i] = nullptr;
        EnemyPopUpName[i].clear();
    }
    if (para.empty()) return;
    const std::vector<std::string> names = SplitFields(para);
    if (names.size() > kTemplateSlots) {
        engine::Log::Error(Where(waveScriptSource, 0), ": ", names.size(), " enemy templates; only the first ",
                           kTemplateSlots, " are made, the rest are refused");
    }
    int made = 0;
    for (std::size_t i = 0; i < names.size() && i < kTemplateSlots; ++i) {
        const std::string& name = names[i];
        if (name.empty()) continue;
        TemplateRef t = engine::Template::Load("Prefab/" + name);
        if (!t) {
            engine::Log::Error(Where(waveScriptSource, 0), ": no template \"Prefab/", engine::TextUtil::Escape(name),
                               "\"; template ", i, " stays empty");
            continue;
        }
        // An unknown kind is only reported; its slot is filled like the others.
        if (!EnemyNameToEnemyAiNumber.count(name))
            engine::Log::Error(Where(waveScriptSource, 0), ": \"", engine::TextUtil::Escape(name),
                               "\" is no enemy kind; template ", i, " cannot be spawned");
        EnemyPopUpName[i] = name;
        survivalWaveEnemyTemplate[i] = t;
        // Parks the instances far away from each other, 50 units apart along x: the first at
        // -5000, the second at -5050, the third at -5100. The step counts instances made rather
        // than slots, so skipped names leave no gap.
        const engine::Vector3 far{-5000.0f - 50.0f * static_cast<float>(made), -5000.0f, -5000.0f};
        engine::GameObject* o = engine::Instantiate(*t, far, engine::Quaternion{1, 0, 0, 0});
        if (o) o->SetActive(false);
        survivalWaveEnemyObject[i] = o;
        ++made;
    }
}

// Rebuilds the door records from dungeonWaveWork, so it has to run after the floor's script was
// taken. Doors opened earlier through DoorConditionSet fall back to what the script says.
void GameMaster::MakeSceneDoorCondition() {
    DoorConditionBuffer.clear();
    const std::vector<std::string>& s = dungeonWaveWork;
    std::size_t a = 1;
    while (a < s.size() && s[a] != "EOF") {
        if (a + 4 >= s.size()) break;  // reported when the script was taken
        bool open[4];
        std::string cond[4];
        for (int j = 0; j < 4; ++j) {
            cond[j] = s[a + 1 + j];
            // "none" means the door is open from the start. Any other text is kept as the
            // condition, and the door stays shut until DoorConditionSet opens it.
            open[j] = cond[j] == "none";
        }
        DoorConditionBuffer.emplace_back(s[a], false, open, cond);
        std::size_t end = a + 5;
        while (end < s.size() && s[end] != "EndAreaWave") ++end;
        // Without an "EndAreaWave", end equals the size and a steps past it, which ends the loop.
        // The record of that last section has already been added.
        a = end + 1;
    }
}

// A door number outside 0 to 3 counts as shut, while an area without a record counts as open. If
// two sections share a name, the first record answers, here and in the two methods below.
bool GameMaster::DoorConditionGet(const std::string& areaName, int doorNo) {
    if (doorNo < 0 || doorNo > 3) return false;
    for (const DoorCondition& record : DoorConditionBuffer)
        if (record.areaName == areaName) return record.openFlag[doorNo];
    // No record: nothing could keep the door shut, and a shut one would lock the
    // heroine in for good.
    engine::Log::Once(engine::LogLevel::Warning, "GameMaster:nodoor:" + areaName,
                      engine::Log::Concat("GameMaster: no door lines for area ", areaName, "; its doors are open"));
    return true;
}

std::string GameMaster::DoorConditionStringGet(const std::string& areaName, int doorNo) {
    if (doorNo < 0 || doorNo > 3) return std::string();
    for (const DoorCondition& record : DoorConditionBuffer)
        if (record.areaName == areaName) return record.condition[doorNo];
    // Agrees with DoorConditionGet, which reports the doors of an unknown area as open.
    return "none";
}

// Opens a door for good; the records have no way to shut it again short of a rebuild. The
// condition text stays as it was, so openFlag is the state to ask for, not the text. An area
// without a record is ignored, as its doors already count as open.
void GameMaster::DoorConditionSet(const std::string& areaName, int doorNo) {
    if (doorNo < 0 || doorNo > 3) return;
    for (DoorCondition& record : DoorConditionBuffer)
        if (record.areaName == areaName) {
            record.openFlag[doorNo] = true;
            return;
        }
}

// --- Running a section ----------------------------------------------------------------------

void GameMaster::DungeonAreaWaveInit(std::string areaName) {
    // The buffer keeps a fixed length and is emptied first, so no command of the previous room is
    // left behind the end word of a shorter section.
    for (std::string& line : workString) line.clear();
    workString.resize(kWorkLines);
    survivalWaveIndex = 0;
    nowWave = 0;
    // The first command comes half a second after this call, counted only while the gate is open.
    nextWaveTime = 0.5f;

    // The list's size stands for "not found". The first line equal to the area name is taken as
    // the section's start, whatever its place in the script, so a room name must not also appear
    // as a whole line further up.
    std::size_t start = dungeonWaveWork.size();
    for (std::size_t i = 0; i < dungeonWaveWork.size(); ++i)
        if (dungeonWaveWork[i] == areaName) {
            start = i;
            break;
        }
    bool refused = start >= dungeonWaveWork.size();
    if (refused) {
        engine::Log::Warning("GameMaster: ", waveScriptSource, " has no section \"", engine::TextUtil::Escape(areaName),
                             "\"; the room clears without a battle");
    } else {
        std::size_t n = 0;
        bool ended = false;
        // Skips the name and the four door lines.
        for (std::size_t i = start + 5; i < dungeonWaveWork.size(); ++i) {
            // Tested before the write, so a section whose end word lands in the last buffer line
            // is still accepted. This is the same limit that WaveScriptSet checks.
            if (n == kWorkLines) break;
            workString[n++] = dungeonWaveWork[i];
            if (dungeonWaveWork[i] == "EndAreaWave") {
                ended = true;
                break;
            }
        }
        if (!ended) {
            engine::Log::Error(Where(waveScriptSource, start), ": section \"", engine::TextUtil::Escape(areaName),
                               "\" does not reach \"EndAreaWave\" within ", kWorkLines,
                               " lines; the room clears without a battle");
            refused = true;
        }
    }
    if (refused) {
        // The end word alone: the room clears as soon as the field is empty.
        for (std::string& line : workString) line.clear();
        workString[0] = "EndAreaWave";
        survivalWaveDataWork = workString;
        // The end word is acted on only in this mode. In kWaveNextCommand, waveCommandGet would
        // read it again each frame and the room would never clear.
        waveCommandMode = kWaveAwaitEmptyField;
        return;
    }
    survivalWaveDataWork = workString;
    waveCommandMode = kWaveNextCommand;
}

void GameMaster::SurvivalWaveInit() {
    const std::string path = waveModeFlag != 0 ? "text/SurvivalWave001" : "text/SurvivalWave001easy";
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    survivalWaveDataWork.clear();
    for (std::size_t i = 0; i < reader.LineCount(); ++i) survivalWaveDataWork.emplace_back(reader.Line(i));
    waveScriptSource = path;
    WaveEnemyObjectSet(survivalWaveDataWork.empty() ? std::string() : survivalWaveDataWork[0]);
    nowWave = 0;
    survivalWaveIndex = 1;
    // Zero is enough for the first command to run on the next open frame, since the timer is
    // lowered before it is tested.
    nextWaveTime = 0;
    waveCommandMode = kWaveNextCommand;
}

// Counts the timer down and, once it is below zero, does one step of the current mode. The timer
// is not reset here: a step that sets no new time leaves it negative, so the next step follows on
// the next open frame.
void GameMaster::WaveCommandRun() {
    nextWaveTime -= engine::Time::DeltaTime();
    if (nextWaveTime >= 0) return;
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    switch (waveCommandMode) {
        case kWaveNextCommand: waveCommandGet(); break;
        case kWaveAwaitEmptyField: {
            // Waits for the last enemy. The timer stays below zero meanwhile, so the count is
            // tested again each open frame.
            if (appearEnemyCnt != 0) break;
            // An index past the end reads as an empty line. That falls through to
            // kWaveNextCommand, where waveCommandGet reports it and stops.
            const std::string line =
                survivalWaveIndex >= 0 && static_cast<std::size_t>(survivalWaveIndex) < survivalWaveDataWork.size()
                    ? survivalWaveDataWork[survivalWaveIndex]
                    : std::string();
            // The word is copied out before the temporary field list is destroyed at the end of
            // the statement.
            const std::string word = FieldOrEmpty(SplitFields(line), 0);
            if (word == "EndWave") {
                waveCommandMode = kWaveStopped;
                engine::EventLog::Emit("floor ended " + nowPLayDungeonName + nowPlayAreaName);
            } else if (word == "ClearWave") {
                // Also closes the gate, so the runner stands still from the next frame on.
                isGamePlay = false;
                if (controller* heroine = playerObjectNowScript.Get()) heroine->isLife = false;
                GameClearMenuInit();
                waveCommandMode = kWaveStopped;
            } else if (word == "EndAreaWave") {
                // The room clears only once the banner and any special move are over.
                if (!SpecialMoveReadyFlag || !battleFlag) break;
                engine::GameObject* room = areaCenterObject.Get();
                AreaBlockBaseMain* area = room ? room->GetComponent<AreaBlockBaseMain>() : nullptr;
                if (area) area->AreaBattleClear();
                else engine::Log::Error("GameMaster: the running room has no AreaBlockBaseMain to clear");
                // Set even when the room has no component to clear, so the error above is logged
                // once and not every frame.
                waveCommandMode = kWaveStopped;
            } else {
                // Not an end word: the index stays, and waveCommandGet runs this same line on the
                // next open frame. This is how a script goes on after a "destroy" line. A section
                // needs such a wait before its end word, because end words do nothing in
                // kWaveNextCommand.
                waveCommandMode = kWaveNextCommand;
            }
            break;
        }
        case kWaveDashTutorial:
            if (!board) break;
            // The first dash already counts as success, but the step ends only at the fourth.
            if (board->tutorialDashCount > 0 && !board->tutorialSuccessFlag) board->tutorialSuccessFlag = true;
            if (board->tutorialSuccessFlag && board->tutorialDashCount >= 4) NowTutorialClear();
            break;
        case kWaveSpecialMoveTutorial:
            if (!board) break;
            if (board->tutorialSpecialMoveFlag) board->tutorialSuccessFlag = true;
            // Keeps targets on the field while the player still has moves to show. With one enemy
            // left and a count of 2, more are spawned; at a count of 3 spawning stops and the line
            // below can end the step.
            if (appearEnemyCnt <= 1 && board->tutorialSpecialMoveCount <= 2)
                EnemyPopUpCommandLine("enemyPopUpCommand,0.0,EnemyPopCircleLine,-0.0,9.0,0.0,04.5,06,000,0");
            if (board->tutorialSuccessFlag && board->tutorialSpecialMoveCount >= 3) NowTutorialClear();
            break;
        case kWaveComboTutorial:
            if (!board) break;
            // Same scheme as the special move step: the flag must have been seen at least once and
            // the count must reach 3.
            if (board->tutorialCombinationComboFlag) board->tutorialSuccessFlag = true;
            if (appearEnemyCnt <= 1 && board->tutorialCombinationComboCount <= 2)
                EnemyPopUpCommandLine("enemyPopUpCommand,0.0,EnemyPopCircleLine,-0.0,9.0,0.0,04.5,08,001,0");
            if (board->tutorialSuccessFlag && board->tutorialCombinationComboCount >= 3) NowTutorialClear();
            break;
        default: break;
    }
}

// Runs the script line at survivalWaveIndex. Each command moves the index itself and picks the
// mode for the next step, so a new command that forgets the index would be repeated on every open
// frame.
void GameMaster::waveCommandGet() {
    if (survivalWaveIndex < 0 || static_cast<std::size_t>(survivalWaveIndex) >= survivalWaveDataWork.size()) {
        engine::Log::Once(engine::LogLevel::Error, "GameMaster:waveindex",
                          "GameMaster: the wave runner is past its last line; it stops");
        waveCommandMode = kWaveStopped;
        return;
    }
    const std::vector<std::string> fields = SplitFields(survivalWaveDataWork[survivalWaveIndex]);
    const WaveScript::Word word = WaveScript::WordOf(FieldOrEmpty(fields, 0));
    // Anything else (an end word, an empty line) is read again next frame.
    if (word == WaveScript::Word::None) return;
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    using W = WaveScript::Word;
    switch (word) {
        case W::Time: {
            // Spawns first and waits afterwards: the seconds in field 1 delay the next line, not
            // this one. With 1.5 there, the enemies of this line come at once and the next command
            // about 1.5 seconds later.
            EnemyPopUpCommand(fields);
            ++survivalWaveIndex;
            waveCommandMode = kWaveNextCommand;
            const auto seconds = engine::TextUtil::ParseFloat(FieldOrEmpty(fields, 1));
            if (!seconds)
                engine::Log::Warning("GameMaster: \"time\" without seconds; the next command follows at once");
            nextWaveTime = seconds.value_or(0.0f);
            break;
        }
        case W::Destroy:
            EnemyPopUpCommand(fields);
            ++survivalWaveIndex;
            // The next line is held back until appearEnemyCnt is zero.
            waveCommandMode = kWaveAwaitEmptyField;
            break;
        case W::Method:
            // Every component of the hub's object that knows the name answers.
            if (!FieldOrEmpty(fields, 1).empty()) gameObject()->SendMessage(fields[1]);
            // Index and mode are written after the message is sent, so a mode chosen by the called
            // method is replaced by kWaveNextCommand.
            ++survivalWaveIndex;
            waveCommandMode = kWaveNextCommand;
            break;
        case W::BossCount:
            engine::Log::Info("GameMaster: boss number ", FieldOrEmpty(fields, 1));
            ++survivalWaveIndex;
            break;
        case W::TutorialStart: {
            std::string menu = FieldOrEmpty(fields, 1);
            if (menu == "TutorialMenu3_2")
                if (SaveManeger* save = saveManegerScript.Get()) save->BossKillFlagSet("TutorialSceneArea1氷の魔女");
            if (menu == "TutorialMenu1" || menu == "TutorialMenu2" || menu == "TutorialMenu4" ||
                menu == "TutorialMenu6") {
                // Reads the control setting afresh, as it decides which menu is shown. Without a
                // save manager the last known mode is used.
                if (SaveManeger* save = saveManegerScript.Get())
                    controllerMode = save->OptionSettingValueRead("ControllerFlag");
                // For example, "TutorialMenu2" with mode 2 opens "TutorialMenu2TwoHands". Only the
                // four menus named above have this form.
                if (controllerMode >= 2) menu += "TwoHands";
            }
            if (UIManeger* ui = uiManegerScript.Get()) ui->MenuStart(menu);
            // The runner rests while the menu is up. The index moves on all the same, so whoever
            // sets kWaveNextCommand again continues with the line after this one.
            waveCommandMode = kWaveStopped;
            ++survivalWaveIndex;
            if (TapControll* tap = tapControllScript.Get()) tap->DummyPointerON();
            break;
        }
        case W::AreaBattleStartInfo:
            if (UIManeger* ui = uiManegerScript.Get()) ui->AreaBattleStartInfoInit();
            if (EquipOptionManeger* options = EquipOptionManegerScript.Get()) options->BattleStartOptionInit();
            // Counts up from the zero set by DungeonAreaWaveInit, so a room's first start banner
            // is wave 1. "waveInfo" sets the number outright instead.
            ++nowWave;
            engine::EventLog::Emit(engine::Log::Concat("wave ", nowWave));
            ++survivalWaveIndex;
            waveCommandMode = kWaveNextCommand;
            nextWaveTime = 0.8f;
            break;
        case W::WaveInfo: WaveInfoRun(fields); break;
        case W::BossBattleInfo:
            if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay("PowerUp70", {0, 0, 0});
            // While this is false, an "EndAreaWave" cannot clear the room. WaveInformationOutRTN
            // sets it again and also gives taps back.
            battleFlag = false;
            if (UIManeger* ui = uiManegerScript.Get()) ui->BossBattleInfoInit();
            ++survivalWaveIndex;
            // BossBattleStartInit starts the runner again, at the line after this one.
            waveCommandMode = kWaveStopped;
            if (TapControll* tap = tapControllScript.Get()) tap->TapNGflagSet();
            break;
        case W::DummyDashTutorialStart:
            if (board) {
                board->tutorialDashCount = 0;
                board->tutorialDashFlag = true;
            }
            // The index stays on this line; the change of mode is what keeps the command from
            // being read again.
            waveCommandMode = kWaveDashTutorial;
            break;
        case W::DummySpecialMoveStart:
            if (board) {
                board->tutorialSpecialMoveFlag = false;
                board->tutorialSpecialMoveCount = 0;
            }
            waveCommandMode = kWaveSpecialMoveTutorial;
            // Keeps the timer expired, so the tutorial step is tested on every open frame.
            nextWaveTime = -1;
            break;
        case W::DummyCombinationComboStart:
            if (board) {
                board->tutorialCombinationComboFlag = false;
                board->tutorialCombinationComboCount = 0;
            }
            waveCommandMode = kWaveComboTutorial;
            nextWaveTime = -1;
            break;
        default: break;
    }
}

// Announces a wave. The fields are the word, the wave number and, optionally, an item name and its
// count. Battle and pausing are blocked here, and the routine started at the end releases both, so
// an early return added in between would leave them blocked.
void GameMaster::WaveInfoRun(const std::vector<std::string>& fields) {
    battleFlag = false;
    pauseOKFlag = false;
    const auto wave = engine::TextUtil::ParseInt32(FieldOrEmpty(fields, 1));
    if (!wave) engine::Log::Warning("GameMaster: \"waveInfo\" without a wave number; wave 0");
    nowWave = wave.value_or(0);
    engine::EventLog::Emit(engine::Log::Concat("wave ", nowWave));
    // The floor's starting level plus the wave: a start of 10 and wave 3 give 13. The level
    // manager gets the value before LevelCorrectionInit runs.
    towerAreaLevel = startTowerAreaLevel + nowWave;
    if (LevelManeger* levels = levelManegerScript.Get()) levels->towerAreaLevel = towerAreaLevel;
    LevelCorrectionInit(static_cast<int>(towerAreaLevel));
    if (engine::GameObject* counter = nowWaveObj.Get())
        if (auto* text = counter->GetComponent<WaveNumText>()) text->WaveLevelSet();
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay("PowerUp48", {0, 0, 0});
    if (engine::GameObject* board = nowWaveRect.Get()) {
        engine::Tween::Scale(board->transform(), scaleOne, 0.15f);
        // Shrinking starts at 1.8 seconds and takes 0.1, so the board is gone at 1.9, just before
        // the routine lets the battle go on at 2.0.
        engine::Tween::Scale(board->transform(), scaleZero, 0.1f).Delay(1.8f);
    }
    if (fields.size() == 3) engine::Log::Warning("GameMaster: \"waveInfo\" with an item but no count; no chest");
    // Four fields are needed for a chest, because the count in fields[3] is read without a further
    // check.
    if (fields.size() > 3) {
        if (ArenaTreasureBoxObj) {
            engine::GameObject* room = areaCenterObject.Get();
            const engine::Vector3 at = room ? room->transform()->Position() : engine::Vector3{0, 0, 0};
            if (engine::GameObject* chest =
                    engine::Instantiate(*ArenaTreasureBoxObj, at, engine::Quaternion{1, 0, 0, 0})) {
                if (auto* box = chest->GetComponent<ArenaTreasureBox>()) {
                    box->itemName = fields[2];
                    // A count that is not a number gives one item.
                    box->itemDropCount = engine::TextUtil::ParseInt32Or(fields[3], 1);
                }
            }
        } else {
            engine::Log::Warning("GameMaster: no arena chest template; the wave bonus has no chest");
        }
        if (engine::GameObject* bonus = WaveNumBonusBoardObj.Get()) {
            engine::Tween::Scale(bonus->transform(), scaleOne, 0.15f).Delay(0.3f);
            engine::Tween::Scale(bonus->transform(), scaleZero, 0.1f).Delay(1.8f);
        }
    }
    // Longer than the 2 seconds of WaveInformationOutRTN, so the battle is normally released
    // before the next command spawns anything.
    nextWaveTime = 3;
    ++survivalWaveIndex;
    waveCommandMode = kWaveNextCommand;
    StartRoutine(WaveInformationOutRTN());
}

// Resumes a runner stopped by "bossBattleInfo" or a tutorial menu. It leaves battleFlag alone;
// WaveInformationOut is the call that restores it.
void GameMaster::BossBattleStartInit() { waveCommandMode = kWaveNextCommand; }

void GameMaster::WaveInformationOut() { StartRoutine(WaveInformationOutRTN()); }

// Ends a banner after 2 seconds by undoing what WaveInfoRun and the boss banner blocked: battle,
// pausing and taps. Setting the flags twice does no harm, so overlapping runs are fine.
engine::Routine GameMaster::WaveInformationOutRTN() {
    co_await engine::Wait(2.0f);
    battleFlag = true;
    pauseOKFlag = true;
    if (TapControll* tap = tapControllScript.Get()) tap->TapOKflagSet();
}
