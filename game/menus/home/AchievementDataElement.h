#pragma once
// One page of an achievement list: rank, points, name, description and reward
// of entry `newAchievementIndex` of the current award list, in the player's
// language. On the records screen an achievement not yet earned shows greyed,
// with the locked label in place of its data.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class SaveManeger;
class TranslattionManeger;

class AchievementDataElement : public engine::Component {
public:
    static constexpr float kLockedAlpha = 0.5f;
    static constexpr const char* kLockedEnglish = "Achievement lock";
    static constexpr const char* kLockedKey = "実績データ";

    engine::Ref<engine::Text> AchievementRankName, AchievementPointNum, AchievementNameText, AchievementDescription,
        AchievementrewardItemName, AchievementrewardItemNum;
    bool archiveFlag = false;  // set in the template
    engine::Ref<engine::GameObject> AchievementEngObj, AchievementJpObj;
    int newAchievementIndex = 0;
    std::array<std::string, 3> rankName{"ブロンズ", "シルバー", "ゴールド"};
    engine::Color black{0, 0, 0, 1};

    void Start() override;

private:
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
};
