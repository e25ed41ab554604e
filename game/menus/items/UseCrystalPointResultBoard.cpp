/*
 * Draws held and needed crystal counts, then picks two sprites from them and from armorFlag.
 * Nothing here watches the fields, so the owner sets both counts and the flag before each
 * UseCrystalBoardInit call.
 */
#include "game/menus/items/UseCrystalPointResultBoard.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/menus/items/WorkshopPartTools.h"

ENGINE_REGISTER(UseCrystalPointResultBoard) {
    using C = UseCrystalPointResultBoard;
    r.Field("nowCrystalCountText", &C::nowCrystalCountText);
    r.Field("needCrystalCountText", &C::needCrystalCountText);
    r.Field("OKNGImage", &C::OKNGImage);
    r.Field("CrystalImage", &C::CrystalImage);
    r.Field("OKImage", &C::OKImage);
    r.Field("NOImage", &C::NOImage);
    r.Field("weaponCrystalImage", &C::weaponCrystalImage);
    r.Field("armorCrystalImage", &C::armorCrystalImage);
    r.Method("UseCrystalBoardInit", &C::UseCrystalBoardInit);
}

void UseCrystalPointResultBoard::UseCrystalBoardInit() {
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, nowCrystalCountText),
                      engine::Log::Concat(nowCrystalCount));
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, needCrystalCountText),
                      engine::Log::Concat(needCrystalCount));
    // Equality counts as enough: 5 held against 5 needed shows OKImage, while 4 against 5 shows
    // NOImage. A need of 0 with none held also shows OKImage.
    if (auto* mark = workshop::ChildComponent<engine::Image>(*this, OKNGImage))
        mark->SetSprite(nowCrystalCount < needCrystalCount ? NOImage : OKImage);
    if (auto* crystal = workshop::ChildComponent<engine::Image>(*this, CrystalImage))
        crystal->SetSprite(armorFlag ? armorCrystalImage : weaponCrystalImage);
}
