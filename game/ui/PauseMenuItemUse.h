#pragma once
// The item-use button of the pause item page: usable only when the player holds
// a recovery item (main category 2, sub-category 0) and the arena's rules allow
// recovery items; its label says which.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;
class ItemManeger;
class TranslattionManeger;
class UIManeger;
namespace engine {
class Text;
}

class PauseMenuItemUse : public engine::Component {
public:
    static constexpr int kRecoveryCategory = 2;
    static constexpr int kRecoverySubCategory = 0;

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<ItemManeger> ItemManegerScript;
    std::vector<int> itemList;
    engine::Ref<engine::Text> textMessage;  // set in the template
    std::string textMessagePath;

    void Start() override;

private:
    void Refuse(const std::string& jp);
};
