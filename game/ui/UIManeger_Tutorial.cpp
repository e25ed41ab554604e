// The UI manager's side of the tutorial: its first menu by controller layout,
// the boards of the exercises on the HUD (time counter, attribute counter,
// the 50-chain retry button), the demonstration boards and the success button.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/SaveManeger.h"
#include "game/flow/ArenaBattleTimeCounterBoard.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

// Tutorial calls arrive here by name and end in a menu script, a HUD board or a call to the hub.
// HudBoard makes a board from its template, the member reference keeps it, and DestroyAndForget
// removes it and empties the reference. TutorialSuccessButtonDestroy clears whatever is left of
// the boards and buttons in one go.
ENGINE_REGISTER(UIManeger) {
    r.Method("TutorialStartButtonPush", &UIManeger::TutorialStartButtonPush);
    r.Method("TutorialCanselButtonPush", &UIManeger::TutorialCanselButtonPush);
    r.Method("TutorialBossTimeCounterInit", &UIManeger::TutorialBossTimeCounterInit);
    r.Method("TutorialAttributeCounterInit", &UIManeger::TutorialAttributeCounterInit);
    r.Method("TutorialAttributeCounterDestroy", &UIManeger::TutorialAttributeCounterDestroy);
    r.Method("Tutorial50ChainCheckRetryInit", &UIManeger::Tutorial50ChainCheckRetryInit);
    r.Method("Tutorial50ChainCheckRetryDestroy", &UIManeger::Tutorial50ChainCheckRetryDestroy);
    r.Method("Tutorial50CjainSuccessRewardSet", &UIManeger::Tutorial50CjainSuccessRewardSet);
    r.Method("Tutorial50FalseExit", &UIManeger::Tutorial50FalseExit);
    r.Method("Tutorial50Restart", &UIManeger::Tutorial50Restart);
    r.Method("TutorialSuccessButtonDestroy", &UIManeger::TutorialSuccessButtonDestroy);
    r.Method("HitComboBoardDummyIn", &UIManeger::HitComboBoardDummyIn);
    r.Method("KillBoardDummyIn", &UIManeger::KillBoardDummyIn);
}

namespace {
constexpr float kBossTimeLimit = 60.0f;

// Emptying the reference makes a repeated call do nothing, which matters because several methods
// may remove the same board.
void DestroyAndForget(UIManeger::ObjectRef& ref) {
    if (engine::GameObject* o = ref.Get()) engine::Destroy(o);
    ref = nullptr;
}
}  // namespace

// Without a save manager the mode is 0, which picks TutorialMenu0. The unsigned cast turns -1 into
// a huge number, so one comparison covers negative values as well as 2 and above.
void UIManeger::TutorialStartButtonPush() {
    controllerMode = saveManegerScript ? saveManegerScript->OptionSettingValueRead("ControllerFlag") : 0;
    // Modes 2 and 3, and any value out of range (negative ones too), take the two-hands lessons.
    const bool twoHands = static_cast<unsigned>(controllerMode) > 1u;
    MenuPartsRead(twoHands ? "TutorialMenu0TwoHands" : "TutorialMenu0");
    MenuPartsInit();
}

// Shares the game-over exit, so a change to GameOverExitButtonPush changes this button too.
void UIManeger::TutorialCanselButtonPush() { GameOverExitButtonPush(); }

// A missing template gives a warning and null, so callers must allow for no board. A missing HUD
// canvas is only warned about: the board is still made, without a parent.
engine::GameObject* UIManeger::HudBoard(const TemplateRef& tpl, const char* what) {
    if (!tpl) {
        engine::Log::Warning("UIManeger: the ", what, " template is missing");
        return nullptr;
    }
    engine::GameObject* hud = parameterCanvasObj.Get();
    if (!hud) engine::Log::Warning("UIManeger: no HUD canvas for the ", what);
    return engine::Instantiate(*tpl, hud ? hud->transform() : nullptr);
}

void UIManeger::TutorialBossTimeCounterInit() {
    timeCounterBoardObj = HudBoard(timeCounterBoard, "tutorial time counter board");
    engine::GameObject* board = timeCounterBoardObj.Get();
    // The countdown starts only if the board carries the counter component. When there is no board
    // at all, HudBoard has already warned, so only a board without the component is reported
    // below.
    if (auto* counter = board ? board->GetComponent<ArenaBattleTimeCounterBoard>() : nullptr)
        counter->TimeCounterInit(kBossTimeLimit);
    else if (board)
        engine::Log::Warning("UIManeger: the tutorial time counter board has no ArenaBattleTimeCounterBoard");
}

void UIManeger::TutorialAttributeCounterInit() {
    tutorialCounterBoardObj = HudBoard(tutorialCounterBoard, "attribute counter board");
}

void UIManeger::TutorialAttributeCounterDestroy() { DestroyAndForget(tutorialCounterBoardObj); }

// The retry button takes over from the attribute counter, which is removed first so that the two
// are not left up together.
void UIManeger::Tutorial50ChainCheckRetryInit() {
    DestroyAndForget(tutorialCounterBoardObj);
    Tutorial50ChainRetryButtonPLayObj = HudBoard(Tutorial50ChainRetryButtonPLay, "50-chain retry button");
}

void UIManeger::Tutorial50ChainCheckRetryDestroy() { DestroyAndForget(Tutorial50ChainRetryButtonPLayObj); }

void UIManeger::Tutorial50CjainSuccessRewardSet() {}

// The hub does the work here and in Tutorial50Restart; without a hub both do nothing.
void UIManeger::Tutorial50FalseExit() {
    if (GameMaster* hub = gameMasterScript.Get()) hub->Tutorial50FalseExit();
}

void UIManeger::Tutorial50Restart() {
    if (GameMaster* hub = gameMasterScript.Get()) hub->Tutorial50Restart();
}

// Can be called at any stage, since references that were never filled or are already emptied are
// passed over.
void UIManeger::TutorialSuccessButtonDestroy() {
    DestroyAndForget(tutorialSuccessButtonObj);
    DestroyAndForget(timeCounterBoardObj);
    DestroyAndForget(tutorialCounterBoardObj);
    DestroyAndForget(Tutorial50ChainRetryButtonPLayObj);
}

// The placement is held in the text: fields are split by commas, and the same triple of numbers,
// split by slashes, stands in it twice. KillBoardDummyIn uses the same form.
void UIManeger::HitComboBoardDummyIn() {
    MenuPartsAdd("fixImage,HitBoardTutorialDummy,-148.3749 / -144 / 0,-148.3749 / -144 / 0,dummy,dummy");
}

void UIManeger::KillBoardDummyIn() {
    MenuPartsAdd("fixImage,KillBoardTutorialDummy,-165.3752 / -222.0002 / 0,-165.3752 / -222.0002  / 0,dummy,dummy");
}
