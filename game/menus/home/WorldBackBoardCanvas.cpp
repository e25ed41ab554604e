/*
 * Copies the interactable state of the "MenuCanvas" group to the group on its own object each
 * frame, in that direction only; if either group is not found, nothing is changed.
 */
#include "game/menus/home/WorldBackBoardCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"

ENGINE_REGISTER(WorldBackBoardCanvas) {}

void WorldBackBoardCanvas::Start() {
    if (engine::GameObject* o = engine::Find("MenuCanvas")) menuCanvasGroup = o->GetComponent<engine::CanvasGroup>();
    thisCanvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
}

void WorldBackBoardCanvas::Update() {
    engine::CanvasGroup* mine = thisCanvasGroup.Get();
    const engine::CanvasGroup* menus = menuCanvasGroup.Get();
    if (mine && menus) mine->interactable = menus->interactable;
}
