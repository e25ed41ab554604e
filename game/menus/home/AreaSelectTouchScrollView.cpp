/*
 * Reads the scroll position of the PageScrollRect on its own object, turns the mini-map by the
 * mirrored value and stores the content's anchored position on the BlackBoard. ScrollViewPosition
 * is registered by name and fills in missing links before it reads them, so it doesn't depend on
 * Start having found everything.
 */
#include "game/menus/home/AreaSelectTouchScrollView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/BlackBoard.h"
#include "game/menus/home/PageScrollRect.h"
#include "game/stage/MiniMapManeger.h"

ENGINE_REGISTER(AreaSelectTouchScrollView) {
    r.Method("ScrollViewPosition", &AreaSelectTouchScrollView::ScrollViewPosition);
}

// Searches only for links that are still empty, so an object missing at Start is picked up by a
// later scroll.
void AreaSelectTouchScrollView::FindLinks() {
    if (!PGrect) PGrect = gameObject()->GetComponent<PageScrollRect>();
    if (!miniMapManeger)
        if (engine::GameObject* o = engine::Find("MiniMapManeger")) miniMapManeger = o->GetComponent<MiniMapManeger>();
    if (!gameMasterBaclCoardScript)
        if (engine::GameObject* o = engine::Find("GameMaster"))
            gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
}

void AreaSelectTouchScrollView::Start() { FindLinks(); }

void AreaSelectTouchScrollView::ScrollViewPosition() {
    FindLinks();
    PageScrollRect* view = PGrect.Get();
    if (!view) return;
    const float x = view->horizontalNormalizedPosition();
    // Mirrored: position 0 turns the map to 1, 0.25 to 0.75 and 1 to 0.
    if (MiniMapManeger* maps = miniMapManeger.Get()) maps->AreaSelectMiniMapTurn(1.0f - x);
    if (BlackBoard* board = gameMasterBaclCoardScript.Get())
        if (engine::RectTransform* content = view->content()) {
            const engine::Vector2 p = content->AnchoredPosition();
            board->homeMenuViewPositoin = {p.x, p.y, 0};
        }
}
