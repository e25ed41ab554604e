#pragma once
// Why the work entry cannot be crystallised; hidden while it can. The armour
// twin reads the armour entry.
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

class WorkshopSynthesisWeaponCrystallizationErrorMessage : public engine::Component {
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

    void Start() override;
    void Update() override;
    std::string CheckMessage();

protected:
    virtual bool ArmourKind() const { return false; }
};
