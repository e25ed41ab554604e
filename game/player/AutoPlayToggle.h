#pragma once
// The board of the three auto switches on the battle HUD: auto play (the auto
// battle driver fights room battles), auto recover (potions are drunk by
// themselves) and auto move (the auto-navigation pad). The switches are the save
// manager's fields of the same names; the board only changes those fields, which
// reach the disk with the next write of the whole save.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Toggle;
}  // namespace engine
class BlackBoard;
class GameMaster;
class SaveManeger;
class TapControll;

class AutoPlayToggle : public engine::Component {
public:
    // The switches' parts, by name below the board.
    static constexpr const char* kAutoPlayName = "AutoPlaySwitch";
    static constexpr const char* kAutoRecoverName = "AutoRecoverSwitch";
    static constexpr const char* kAutoMoveName = "AutoMoveSwitch";
    static constexpr float kGreyAlpha = 0.2f;

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<TapControll> tapControllScript;
    engine::Ref<engine::GameObject> playerObjectNow;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<engine::Toggle> autoPlayToggle, autoRecoverToggle, autoMoveToggle;
    engine::Ref<engine::CanvasGroup> autoRecoverCanvasGroup, autoMoveCanvasGroup, autoPlayCanvasGroup;
    bool startFlag = true;

    void Start() override;

    void ChangeAutoPLayFlagOn();
    void ChangeAutoPLayFlagOff();
    void ChangeAutoRecoverFlagOn();
    void ChangeAutoRecoverFlagOff();
    void ChangeAutoMoveFlagOn();
    void ChangeAutoMoveFlagOff() {}

private:
    void AutoPlayFlagFromSwitch();
    void AutoRecoverFlagFromSwitch();
    // In a room battle a changed switch reaches the heroine at once.
    void BattleSwitchesApply();
};
