#pragma once
// Why the work entry of the step-wise add status cannot be the target (or the
// material); hidden while it can.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameMaster;
class SaveManeger;
class TranslattionManeger;
class UIManeger;
namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}

class WorkshopSynthesisWeaponAddStatusErrorMessage : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<TranslattionManeger> translattionManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    std::string ErrorMessageTextPath;  // template
    engine::Ref<engine::Text> ErrorMessageText;
    engine::Ref<engine::RectTransform> errMessageBoard;
    engine::Ref<engine::CanvasGroup> errCanvasGroup;
    int oldNumber = 0;
    bool targetFlag = false;  // set on the material screen

    void Start() override;
    void Update() override;
    // The Japanese reason the work entry is refused, or "" when it is accepted.
    std::string CheckMessage();
};
