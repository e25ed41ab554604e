#pragma once
// The score of the battle result: rank, stars, points and battle time; in the
// arena it also records a new best time and a new best score, with their marks.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class GameMaster;
class SaveManeger;
class StageResultManeger;
class TranslattionManeger;
class UIManeger;

class ResultBattleTowerScoreBoard : public engine::Component {
public:
    engine::Ref<engine::Text> StageRank;
    engine::Ref<engine::Text> StageRankStar;
    engine::Ref<engine::Text> StageRankScore;
    engine::Ref<engine::Text> StageRankBattleTime;
    engine::Ref<engine::GameObject> bestRecordBPobj;
    engine::Ref<engine::GameObject> bestRecordTimeobj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<StageResultManeger> stageResultManegerScript;
    engine::Ref<TranslattionManeger> translattionManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    std::string battleTime;
    // Where the template names its parts (paths from this object).
    std::string stageRankPath, stageRankStarPath, stageRankScorePath, stageRankBattleTimePath;
    std::string bestRecordBPPath, bestRecordTimePath;

    void Start() override;

    // The points cut to an integer, with a ',' between groups of three digits.
    static std::string PointsText(float points);
    // "<m><分> " when there are whole minutes, then "<s><秒> " and the
    // milliseconds without leading zeros; `translate` gives the two units.
    static std::string BattleTimeText(float seconds, const std::function<std::string(const std::string&)>& translate);

private:
    void ResolveParts();
    void ArenaRecords(float time, float points);
};
