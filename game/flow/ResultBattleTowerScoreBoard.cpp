/*
 * Fills the result board once, at start, from the totals that StageResultManeger has gathered.
 * Start resolves the template's paths into parts, hides both record marks, links the managers and
 * writes the texts. In arena mode it then compares time and points with the stored bests, and only
 * that step can show a mark again.
 */
#include "game/flow/ResultBattleTowerScoreBoard.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumericCast.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/ui/UIManeger.h"

// The template's names fill the path strings, not the references; ResolveParts turns them into
// objects later.
ENGINE_REGISTER(ResultBattleTowerScoreBoard) {
    r.Field("StageRank", &ResultBattleTowerScoreBoard::stageRankPath);
    r.Field("StageRankStar", &ResultBattleTowerScoreBoard::stageRankStarPath);
    r.Field("StageRankScore", &ResultBattleTowerScoreBoard::stageRankScorePath);
    r.Field("StageRankBattleTime", &ResultBattleTowerScoreBoard::stageRankBattleTimePath);
    r.Field("bestRecordBPobj", &ResultBattleTowerScoreBoard::bestRecordBPPath);
    r.Field("bestRecordTimeobj", &ResultBattleTowerScoreBoard::bestRecordTimePath);
}

namespace {
engine::GameObject* ResolveObject(const engine::Component* from, std::string& path) {
    if (path.empty()) return nullptr;
    engine::GameObject* o = engine::ObjectPath::Resolve(from, path);
    if (!o) engine::Log::Warning("ResultBattleTowerScoreBoard: no object \"", path, "\"");
    // Cleared even when nothing was found, so a missing object is searched for and warned about
    // once.
    path.clear();
    return o;
}
}  // namespace

std::string ResultBattleTowerScoreBoard::PointsText(float points) {
    // NaN has no integer value and counts as 0. The cut goes toward zero, so -0.5 gives "0"
    // without a sign.
    const int64_t whole = std::isnan(points) ? 0 : engine::TruncToIntClamped<int64_t>(points);
    // The magnitude without negating the lowest value.
    const uint64_t magnitude = whole < 0 ? static_cast<uint64_t>(-(whole + 1)) + 1 : static_cast<uint64_t>(whole);
    const std::string digits = std::to_string(magnitude);
    std::string out = whole < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: "1234567" gets
        // one at i = 1 (6 left) and i = 4 (3 left), giving "1,234,567". The test i > 0 keeps
        // "123456" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string
ResultBattleTowerScoreBoard::BattleTimeText(float seconds,
                                            const std::function<std::string(const std::string&)>& translate) {
    // NaN and infinity would make fmod return NaN, so they are shown as zero time.
    if (!std::isfinite(seconds)) seconds = 0;
    std::string out;
    // For 125.25 s this gives 2 minutes, then fmod leaves 5 whole seconds, and 125250 modulo 1000
    // leaves 250 milliseconds.
    const int minutes = engine::TruncToIntClamped<int>(seconds / 60.0f);
    if (minutes != 0) out += std::to_string(minutes) + translate("分") + " ";
    out += std::to_string(engine::TruncToIntClamped<int>(std::fmod(seconds, 60.0f))) + translate("秒") + " ";
    out += std::to_string(engine::TruncToIntClamped<int>(std::fmod(seconds * 1000.0f, 1000.0f)));
    return out;
}

void ResultBattleTowerScoreBoard::ResolveParts() {
    engine::ObjectPath::Lazy(this, StageRank, stageRankPath);
    engine::ObjectPath::Lazy(this, StageRankStar, stageRankStarPath);
    engine::ObjectPath::Lazy(this, StageRankScore, stageRankScorePath);
    engine::ObjectPath::Lazy(this, StageRankBattleTime, stageRankBattleTimePath);
    if (!bestRecordBPobj) bestRecordBPobj = ResolveObject(this, bestRecordBPPath);
    if (!bestRecordTimeobj) bestRecordTimeobj = ResolveObject(this, bestRecordTimePath);
}

void ResultBattleTowerScoreBoard::Start() {
    // Must come before the marks are hidden, as their references may still be empty until the
    // paths are resolved.
    ResolveParts();
    if (engine::GameObject* mark = bestRecordBPobj.Get()) mark->SetActive(false);
    if (engine::GameObject* mark = bestRecordTimeobj.Get()) mark->SetActive(false);
    ManegerLinks links("ResultBattleTowerScoreBoard");
    if (engine::GameObject* o = links.Find("GameMaster")) {
        gameMasterScript = o->GetComponent<GameMaster>();
        stageResultManegerScript = o->GetComponent<StageResultManeger>();
    }
    links.Link(translattionManegerScript, "TranslattionManeger");
    links.Link(saveManegerScript, "SaveManeger");
    links.Link(uiManegerScript, "UIManeger");
    const StageResultManeger* result = stageResultManegerScript.Get();
    // Without results the texts keep what the template gave them, but the marks are already
    // hidden.
    if (!result) return;

    if (engine::Text* t = StageRank.Get()) t->SetText(result->stageBattleRankEvaluate);
    if (engine::Text* t = StageRankStar.Get()) t->SetText(result->stageBattleRankStarEvaluate);
    if (engine::Text* t = StageRankScore.Get()) t->SetText(PointsText(result->resultBattleToatalPoint));
    const float time = result->totalBattleTime;
    battleTime = BattleTimeText(
        time, [this](const std::string& jp) { return ManegerLinks::Translate(translattionManegerScript, jp); });
    if (engine::Text* t = StageRankBattleTime.Get()) t->SetText(battleTime);

    const GameMaster* hub = gameMasterScript.Get();
    if (hub && hub->gameModeNuber == GameMaster::kArenaMode) ArenaRecords(time, result->resultBattleToatalPoint);
}

// Time and score are judged apart, so one run can set either record, both or neither.
void ResultBattleTowerScoreBoard::ArenaRecords(float time, float points) {
    SaveManeger* save = saveManegerScript.Get();
    const GameMaster* hub = gameMasterScript.Get();
    if (!save || !hub) return;
    const std::string arena = save->ArenaUniqueNameGet(hub->nowArenaStageNumber);
    // A tie is no new record; no stored time reads as 1e11, so a first clear always sets one.
    if (save->ArenaBattleBestTimeGet(arena) > time) {
        if (engine::GameObject* mark = bestRecordTimeobj.Get()) mark->SetActive(true);
        save->ArenaBattleBestTimeSet(time);
    }
    // The same cut as in PointsText, so the stored score matches the one on display: 1200.9 points
    // against a best of 1200 is a tie and no record.
    const int64_t score = std::isnan(points) ? 0 : engine::TruncToIntClamped<int64_t>(points);
    if (save->ArenaBattleBestScoreGet(arena) < score) {
        if (engine::GameObject* mark = bestRecordBPobj.Get()) mark->SetActive(true);
        save->ArenaBattleBestScoreSet(score);
    }
}
