/*
 * Start translates the name of the row held in the UI manager's SelectTowerNumber, which a press
 * on a TowerInfoMenuParts board sets. The row is read once, so it must be chosen before the label
 * starts.
 */
#include "game/menus/home/TowerNameGet.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/data/ManegerLinks.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(TowerNameGet) {}

void TowerNameGet::Start() {
    if (engine::GameObject* o = engine::Find("UIManeger")) uiManegerScript = o->GetComponent<UIManeger>();
    towerNameTXT = gameObject()->GetComponent<engine::Text>();
    UIManeger* ui = uiManegerScript.Get();
    engine::Text* text = towerNameTXT.Get();
    if (!ui || !text) return;
    text->SetText(ManegerLinks::Translate(translattionManeger, ui->StageAreaNameGet(ui->SelectTowerNumber)));
}
