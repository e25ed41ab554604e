/*
 * Pushes values already held in the board's fields into its child widgets. UseCrystalBoardInit
 * looks each child up by its template path and skips one that is absent, so the owner must store
 * the counts, sprite and grade name first and call it again after changing them.
 */
#include "game/menus/items/UseCrystalBoard.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/menus/items/WorkshopPartTools.h"

ENGINE_REGISTER(UseCrystalBoard) {
    using C = UseCrystalBoard;
    r.Field("useCrystalCountText", &C::useCrystalCountText);
    r.Field("inventryCrystalCountText", &C::inventryCrystalCountText);
    r.Field("useCrystalImage", &C::useCrystalImage);
    r.Field("useCrystalGradeText", &C::useCrystalGradeText);
    r.Method("UseCrystalBoardInit", &C::UseCrystalBoardInit);
}

void UseCrystalBoard::UseCrystalBoardInit() {
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, useCrystalCountText),
                      engine::Log::Concat(useCrystalCount));
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, inventryCrystalCountText),
                      engine::Log::Concat(inventryCrystalCount));
    if (auto* image = workshop::ChildComponent<engine::Image>(*this, useCrystalImage)) image->SetSprite(crystalImage);
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, useCrystalGradeText), gradeName);
    // Only a count of exactly 0 dims the board: 0 gives alpha 0.3, 3 gives 1.0.
    if (auto* g = gameObject()->GetComponent<engine::CanvasGroup>()) g->alpha = useCrystalCount != 0 ? 1.0f : 0.3f;
}
