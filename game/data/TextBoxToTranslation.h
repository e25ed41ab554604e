#pragma once
// A UI text that replaces itself, when it starts, with the translation of its
// Japanese source: the text of `transMessage` when that is set, else
// `transOriginalMessage`. `JPtransSwitch` marks second-line texts that an
// English player reads in Japanese. A screen that writes the text itself
// switches this component off before it runs.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;
class TranslattionManeger;
class UIManeger;

class TextBoxToTranslation : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    std::string transOriginalMessage;
    engine::Ref<engine::GameObject> transMessage;
    bool JPtransSwitch = false;
    // Layout field "transMessage": the name of the descendant whose text is the source.
    std::string transMessageObjectName;

    void Start() override;
};
