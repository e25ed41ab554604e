#pragma once
// A label with the chosen tower's name in the player's language.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class TranslattionManeger;
class UIManeger;

class TowerNameGet : public engine::Component {
public:
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<engine::Text> towerNameTXT;

    void Start() override;
};
