/*
 * Shows and hides the direction pad by following the blackboard's autoNavigationDispFlag. Update
 * compares that flag with autoNavigationDispFlagBak and starts a fade when the two differ, so
 * other code changes the flag instead of calling the fades. The board and the screen-wide button
 * take turns: fading in turns the screen button off, fading out turns it on unless a battle runs.
 * Fading in also has AutoNavigationManeger work out the open directions, which come back through
 * AutoNavigationButtonFloorInitSet.
 */
#include "game/player/AutoNavigationControllerButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/player/AutoNavigationManeger.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/TapControll.h"

ENGINE_REGISTER(AutoNavigationControllerButton) {
    r.Method("AutoNavigationButtonFadeIn", &AutoNavigationControllerButton::AutoNavigationButtonFadeIn);
    r.Method("AutoNavigationButtonFadeOut", &AutoNavigationControllerButton::AutoNavigationButtonFadeOut);
    r.Method("UIManegerCallAutoMoveInit", &AutoNavigationControllerButton::UIManegerCallAutoMoveInit);
    r.Method("PushAutoNavigationButton", &AutoNavigationControllerButton::PushAutoNavigationButton);
    r.Method("AutoNavigationControllerBoardOFF", &AutoNavigationControllerButton::AutoNavigationControllerBoardOFF);
}

namespace {
constexpr const char* kArenaStage = "ArenaStage";
}

void AutoNavigationControllerButton::FindReferences() {
    // The hub comes first because the heroine and the tap control are read from it further down.
    // Filled references are left alone, so the call can be repeated until everything exists.
    if (!gameMasterObj) gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* hubObj = gameMasterObj.Get()) {
        if (!gameMasterScript) gameMasterScript = hubObj->GetComponent<GameMaster>();
        if (!gameMasterBaclCoardScript) gameMasterBaclCoardScript = hubObj->GetComponent<BlackBoard>();
    }
    if (!AutoNavigationManegerScript)
        if (engine::GameObject* stage = engine::Find("StageMakeManeger"))
            AutoNavigationManegerScript = stage->GetComponent<AutoNavigationManeger>();
    if (!saveManegerScript)
        if (engine::GameObject* save = engine::Find("SaveManeger"))
            saveManegerScript = save->GetComponent<SaveManeger>();
    if (GameMaster* hub = gameMasterScript.Get()) {
        if (!playerObjectNow) playerObjectNow = hub->playerObjectNow;
        if (!tapControllScript) tapControllScript = hub->tapControllScript;
    }
    if (!AutoNavigationControllerObj)
        if (engine::Transform* board = transform()->Find(kBoardName)) AutoNavigationControllerObj = board->gameObject();
    for (size_t i = 0; i < directionButtonObj.size(); ++i)
        if (!directionButtonObj[i])
            if (engine::Transform* b = transform()->Find(kDirectionButtonNames[i]))
                directionButtonObj[i] = b->gameObject();
}

void AutoNavigationControllerButton::Start() {
    FindReferences();
    engine::Ref<AutoNavigationControllerButton> self = this;
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
            if (AutoNavigationControllerButton* me = self.Get()) me->PushAutoNavigationButton();
        });
    if (AutoNavigationManeger* search = AutoNavigationManegerScript.Get()) {
        // The search needs this reference to hand its direction flags back to the pad.
        search->AutoNavigationControllerButtonScript = this;
        if (const GameMaster* hub = gameMasterScript.Get()) search->playerObjectNowObj = hub->playerObjectNow;
    }
    const SaveManeger* save = saveManegerScript.Get();
    // Seeded from the saved switch and not from the blackboard. With the switch on and the display
    // flag still down, the first Update outside battle sees a difference and fades the pad out
    // again.
    autoNavigationDispFlagBak = save && save->AutoMoveFlag;
    // The board starts at scale zero, so a fade-in from the call below grows from nothing.
    if (engine::GameObject* board = AutoNavigationControllerObj.Get()) board->transform()->SetLocalScale(workZero);
    boardShown_ = false;
    UIManegerCallAutoMoveInit();
}

bool AutoNavigationControllerButton::Battle() const {
    const GameMaster* hub = gameMasterScript.Get();
    // A missing hub counts as no battle.
    return hub && hub->battleFlag;
}

void AutoNavigationControllerButton::ScreenButtonSet(bool on) {
    // The image is switched together with the button: a disabled button whose image still caught
    // raycasts would go on blocking what lies beneath it.
    if (auto* image = gameObject()->GetComponent<engine::Image>()) image->raycastTarget = on;
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->SetInteractable(on);
}

bool AutoNavigationControllerButton::ScreenButtonOn() const {
    const auto* button = gameObject()->GetComponent<engine::Button>();
    const auto* image = gameObject()->GetComponent<engine::Image>();
    return button && image && button->interactable() && image->raycastTarget;
}

void AutoNavigationControllerButton::BoardInteractable(bool on) {
    if (engine::GameObject* board = AutoNavigationControllerObj.Get())
        if (auto* group = board->GetComponent<engine::CanvasGroup>()) group->interactable = on;
}

// The immediate way to hide: no tween, and the screen button goes off too, whereas a fade-out
// outside battle turns it on.
void AutoNavigationControllerButton::BoardHideNow() {
    BoardInteractable(false);
    ScreenButtonSet(false);
    boardShown_ = false;
    if (engine::GameObject* board = AutoNavigationControllerObj.Get()) {
        // A fade still running would go on changing the scale after it is set to zero.
        engine::Tween::Kill(board->transform());
        board->transform()->SetLocalScale(workZero);
    }
}

void AutoNavigationControllerButton::AutoNavigationButtonFadeIn() {
    FindReferences();
    engine::Log::Info("ナビボタンだしちゃった！ ここにきてほしくない！");
    BoardInteractable(true);
    // Set as the scaling starts, so BoardShown is already true during the fade.
    boardShown_ = true;
    if (engine::GameObject* board = AutoNavigationControllerObj.Get())
        engine::Tween::Scale(board->transform(), workOne, kFadeSeconds);
    if (AutoNavigationManeger* search = AutoNavigationManegerScript.Get()) {
        search->AutoNavigationControllerButtonScript = this;
        // Recomputes the exits from the heroine's present cell, so the buttons match where she
        // stands now and not where the last route began.
        search->AutoNavigationManegerInit();
    }
    // With the board up, the screen-wide button must not take presses meant for the direction
    // buttons.
    ScreenButtonSet(false);
}

void AutoNavigationControllerButton::AutoNavigationButtonFadeOut() {
    FindReferences();
    BoardInteractable(false);
    boardShown_ = false;
    if (engine::GameObject* board = AutoNavigationControllerObj.Get()) {
        // Stops a fade-in that is still under way, so two tweens do not pull the scale in opposite
        // directions.
        engine::Tween::Kill(board->transform());
        engine::Tween::Scale(board->transform(), workZero, kFadeSeconds);
    }
    if (Battle()) {
        ScreenButtonSet(false);
        engine::Log::Info("バトル中は全面ボタン禁止！ ");
    } else {
        ScreenButtonSet(true);
    }
}

void AutoNavigationControllerButton::AutoNavigationButtonFloorInitSet(const std::array<bool, 4>& flags) {
    FindReferences();
    for (size_t i = 0; i < directionButtonObj.size(); ++i) {
        engine::GameObject* b = directionButtonObj[i].Get();
        auto* group = b ? b->GetComponent<engine::CanvasGroup>() : nullptr;
        if (!group) continue;
        // Closed directions become both unpressable and invisible. Flags of {true, false, false,
        // true} leave the up and left buttons.
        group->interactable = flags[i];
        group->alpha = flags[i] ? 1.0f : 0.0f;
    }
}

void AutoNavigationControllerButton::UIManegerCallAutoMoveInit() {
    FindReferences();
    const GameMaster* hub = gameMasterScript.Get();
    const SaveManeger* save = saveManegerScript.Get();
    // The arena and a switched-off auto-move both lead to the fade-out, as does a missing hub or
    // save object.
    if (hub && hub->nowPLayDungeonName != kArenaStage && save && save->AutoMoveFlag) AutoNavigationButtonFadeIn();
    else AutoNavigationButtonFadeOut();
}

void AutoNavigationControllerButton::Update() {
    const GameMaster* hub = gameMasterScript.Get();
    const SaveManeger* save = saveManegerScript.Get();
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!hub || !board) return;
    if (save && save->AutoMoveFlag && !hub->battleFlag) {
        // Acts on a change alone, so a fade starts once and not in each frame the flag stays up.
        if (board->autoNavigationDispFlag != autoNavigationDispFlagBak) {
            autoNavigationDispFlagBak = board->autoNavigationDispFlag;
            if (autoNavigationDispFlagBak) {
                engine::Log::Info("フラグ切り替え！！！！！　コントローラ表示するよ！");
                if (!AutoPlayControllScript) AutoPlayControllScript = hub->autoPlayControllScript;
                // Ends the driver's automatic tapping before the pad asks for a new direction.
                if (AutoPlayControll* driver = AutoPlayControllScript.Get()) driver->autoTapButton = false;
                AutoNavigationButtonFadeIn();
            } else {
                engine::Log::Info("フラグ切り替え～～～～～　コントローラひっこめるよ！");
                AutoNavigationButtonFadeOut();
            }
        }
        // Runs after the fades, so a pad that began to open in this same frame is closed again
        // while the result is up.
        if (hub->resultChk) BoardHideNow();
        return;
    }
    // Reached with auto-move off or during a battle. Lowering the flag below makes the closing
    // steps run once instead of in each frame.
    if (!board->autoNavigationDispFlag) return;
    board->autoNavigationDispFlag = false;
    // The copy is lowered with the flag, so the end of the battle does not look like a change and
    // start a fade.
    autoNavigationDispFlagBak = false;
    BoardInteractable(false);
    boardShown_ = false;
    if (engine::GameObject* padBoard = AutoNavigationControllerObj.Get()) {
        engine::Tween::Kill(padBoard->transform());
        engine::Tween::Scale(padBoard->transform(), workZero, kFadeSeconds);
    }
    // Turned off here, unlike after a normal fade-out, because no route should be interrupted by a
    // screen press in this state.
    ScreenButtonSet(false);
}

void AutoNavigationControllerButton::PushAutoNavigationButton() {
    const GameMaster* hub = gameMasterScript.Get();
    // During a battle or with the result up, a press does nothing.
    if (!hub || hub->battleFlag || hub->resultChk) return;
    if (engine::GameObject* board = AutoNavigationControllerObj.Get()) engine::Tween::Kill(board->transform());
    AutoPlayControllScript = hub->autoPlayControllScript;
    if (AutoPlayControll* driver = AutoPlayControllScript.Get()) {
        // Both driver flags go down to stop the running route, whether or not the pad comes back
        // afterwards.
        driver->autoTapButton = false;
        driver->autoNavigtionFlag = false;
    }
    const SaveManeger* save = saveManegerScript.Get();
    // Raises the flag and leaves the showing to Update, which sees the change and fades the pad
    // in. With auto-move off, the press just stops the route.
    if (save && save->AutoMoveFlag)
        if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->autoNavigationDispFlag = true;
}

void AutoNavigationControllerButton::AutoNavigationControllerBoardOFF() {
    BoardHideNow();
    // Takes over the current flag so that the next Update sees no change and leaves the board
    // hidden. If the flag is up, it has to go down and up again before the pad returns.
    if (const BlackBoard* board = gameMasterBaclCoardScript.Get())
        autoNavigationDispFlagBak = board->autoNavigationDispFlag;
}
