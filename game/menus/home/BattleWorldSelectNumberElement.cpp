/*
 * Copies the plain fields into the page's texts and image when Show is called. The caller has to
 * set the fields first, and a later change needs another Show. A target that can't be found is
 * skipped without stopping the others.
 */
#include "game/menus/home/BattleWorldSelectNumberElement.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER(BattleWorldSelectNumberElement) {
    // The registered names set the paths, not the links.
    r.Field("worldNumberTxt", &BattleWorldSelectNumberElement::worldNumberTxtPath);
    r.Field("worldLevelTxt", &BattleWorldSelectNumberElement::worldLevelTxtPath);
    r.Field("worldNameTxt", &BattleWorldSelectNumberElement::worldNameTxtPath);
    r.Field("worldThumImage", &BattleWorldSelectNumberElement::worldThumImagePath);
}

void BattleWorldSelectNumberElement::Show() {
    // worldNumber counts from 0, so world 0 is shown as 1.
    if (auto* t = engine::ObjectPath::Lazy(this, worldNumberTxt, worldNumberTxtPath))
        t->SetText(std::to_string(worldNumber + 1));
    if (auto* t = engine::ObjectPath::Lazy(this, worldLevelTxt, worldLevelTxtPath)) t->SetText(worldLevel);
    if (auto* t = engine::ObjectPath::Lazy(this, worldNameTxt, worldNameTxtPath)) t->SetText(worldName);
    if (auto* i = engine::ObjectPath::Lazy(this, worldThumImage, worldThumImagePath)) i->SetSprite(worldThum);
}
