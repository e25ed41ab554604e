#pragma once
// On the scene object "TouchManeger": makes the fixed attack and dash buttons of
// the two-handed controller modes for the heroine's touch controller, on the
// side the setting "ControllerFlag" chose, and takes them away again.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Template;
}
class AutoPlayControll;
class GameMaster;
class SaveManeger;
class TapControll;

class ButtonCreate : public engine::Component {
public:
    static constexpr const char* kAttackRight = "Prefab/Effect/fixAttackButton";
    static constexpr const char* kDashRight = "Prefab/Effect/fixDashButton";
    static constexpr const char* kAttackLeft = "Prefab/Effect/fixAttackButtonLeft";
    static constexpr const char* kDashLeft = "Prefab/Effect/fixDashButtonLeft";

    engine::Ref<engine::GameObject> tapObject;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    std::shared_ptr<const engine::Template> AttackButtonPrefab;
    std::shared_ptr<const engine::Template> DashButtonPrefab;
    engine::Ref<engine::GameObject> AttackButtonObj;
    engine::Ref<engine::GameObject> DashButtonObj;

    void ButtonCreateInit(TapControll* tap, AutoPlayControll* autoplayC);
    void ButtonDestroy();

private:
    engine::GameObject* MakeButton(const engine::Template& prefab, TapControll* tap, AutoPlayControll* autoplayC);
};
