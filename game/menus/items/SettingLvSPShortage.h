#pragma once
// The short message board of the level menus: it shows the two lines a refused
// action posted on the UI manager for 2.5 s, then shrinks away.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/menus/items/PartPaths.h"

namespace engine {
class Text;
}
class TranslattionManeger;
class UIManeger;

class SettingLvSPShortage : public engine::Component {
public:
    static constexpr float kShownTime = 2.5f;
    static constexpr float kScaleTime = 0.3f;

    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> NextSPText;
    engine::Ref<TranslattionManeger> translattionManegerScript;
    engine::Vector3 work1{0, 0, 0};

    PartPaths parts;  // where the template names its two texts

    void Start() override;
    void Update() override;
    void BoardIN();
    engine::Routine BoardOUT();
};
