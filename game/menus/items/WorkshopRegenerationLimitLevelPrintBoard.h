#pragma once
// What a regeneration does to the work entry: its limit now and after, and the
// range its level will fall in.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SaveManeger;
class UIManeger;

class WorkshopRegenerationLimitLevelPrintBoard : public engine::Component {
public:
    std::string originalLimitLevel, newLimitLevel, uplLevel;  // template paths
    bool armorFlag = false;
    std::string workString;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<UIManeger> uiManegerScript;

    void Start() override;
    // The level range text for level `level` of an entry of `grade`.
    static std::string LevelRangeText(int64_t level, int grade);
};
