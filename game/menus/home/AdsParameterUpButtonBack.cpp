/*
 * Sets the look of a button backing once, as it starts. Start finds the board, gets or adds the
 * CanvasGroup and picks one of three states; nothing here changes the state afterwards.
 */
#include "game/menus/home/AdsParameterUpButtonBack.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/BlackBoard.h"
#include "game/menus/home/BoostChansDisp.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(AdsParameterUpButtonBack) {}

void AdsParameterUpButtonBack::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
    canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    engine::CanvasGroup* group = canvasGroup.Get();
    // Tested before the offer, so while a boost runs the backing cannot be pressed even if an
    // offer is pending.
    if (BoostChansDisp::BoostRuns(gameMasterBaclCoardScript.Get())) {
        group->alpha = 1;
        group->interactable = false;
    } else if (UIManeger::boostChanceDispFlag) {
        group->alpha = 1;
        group->interactable = true;
    } else {
        group->alpha = 0;
        group->interactable = false;
    }
}
