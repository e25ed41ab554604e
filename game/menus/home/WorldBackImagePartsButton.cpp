/*
 * Draws one world sign and opens the world selection when it is pressed. WorldBackBoard sets
 * worldNumber and calls WorldBackImagePartsInit, which finds the managers and draws through
 * BoardSet; later redraws call BoardSet alone. Update draws again when the game master's country
 * value differs from the one remembered at the last drawing.
 */
#include "game/menus/home/WorldBackImagePartsButton.h"

#include "engine/core/Engine.h"
#include "engine/core/StrCat.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(WorldBackImagePartsButton) {
    // These fields receive object paths as strings; BoardSet resolves each path to its text object
    // when it needs it.
    r.Field("WorldText", &WorldBackImagePartsButton::WorldTextPath);
    r.Field("LevelText", &WorldBackImagePartsButton::LevelTextPath);
    r.Field("WorldnameText", &WorldBackImagePartsButton::WorldnameTextPath);
    r.Method("WorldSelectMenuStart", &WorldBackImagePartsButton::WorldSelectMenuStart);
    r.Method("WorldBackImagePartsInit", &WorldBackImagePartsButton::WorldBackImagePartsInit);
}

void WorldBackImagePartsButton::Awake() { startFlag = false; }

void WorldBackImagePartsButton::Start() {
    // The listener holds a reference to the sign, so a click that arrives after the sign is gone
    // is ignored.
    engine::Ref<WorldBackImagePartsButton> self(this);
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
            if (WorldBackImagePartsButton* sign = self.Get()) sign->WorldSelectMenuStart();
        });
}

void WorldBackImagePartsButton::WorldSelectMenuStart() {
    UIManeger* ui = uiManegerScript.Get();
    // The UI manager's flag decides whether a press counts; while it is off, the press is dropped
    // and not remembered.
    if (!ui || !ui->worldSelectButtonOKflag) return;
    ui->ButtonMethodRun("BattleWorldSlectMenuInit", "dummy", "menuScaleOut");
}

// Must run before a press can have any effect, because the UI manager is looked up here and not in
// Start.
void WorldBackImagePartsButton::WorldBackImagePartsInit() {
    if (engine::GameObject* o = engine::Find("UIManeger")) uiManegerScript = o->GetComponent<UIManeger>();
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    if (engine::GameObject* o = engine::Find("TranslattionManeger"))
        translattionManeger = o->GetComponent<TranslattionManeger>();
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    BoardSet();
}

// Redraws from the references already found and can be called any number of times. Without a save
// manager the name is cleared, while the level line keeps its former text if the save manager or
// the translator is absent.
void WorldBackImagePartsButton::BoardSet() {
    SaveManeger* save = saveManegerScript.Get();
    TranslattionManeger* tr = translattionManeger.Get();
    if (auto* t = engine::ObjectPath::Lazy(this, WorldText, WorldTextPath))
        t->SetText("WORLD " + std::to_string(worldNumber + 1));
    if (auto* t = engine::ObjectPath::Lazy(this, WorldnameText, WorldnameTextPath))
        t->SetText(save ? save->worldNameGet(worldNumber) : std::string());
    if (save && tr) {
        // World index 2 at level 15 gives "ワールド 3/レベル 15", with both words replaced by their
        // translations.
        builder = engine::StrCat(tr->TranslationMessageToLocal("ワールド"), " ", std::to_string(worldNumber + 1), "/",
                                 tr->TranslationMessageToLocal("レベル"), " ",
                                 std::to_string(save->WorldConditionLevelDataGet(worldNumber)));
        if (auto* t = engine::ObjectPath::Lazy(this, LevelText, LevelTextPath)) t->SetText(builder);
    }
    // Remembered at each drawing; without this Update would see a difference on every frame and
    // redraw endlessly.
    if (const GameMaster* hub = gameMasterScript.Get()) countryOld = hub->country;
    startFlag = true;
}

void WorldBackImagePartsButton::Update() {
    const GameMaster* hub = gameMasterScript.Get();
    // startFlag is first raised by BoardSet, so a sign that has not been drawn yet is left alone
    // here.
    if (startFlag && hub && hub->country != countryOld) BoardSet();
}
