/*
 * Finds the UI manager once at Start and puts the string chosen by the virtual Message into the
 * text on its own object. A later change of that string is not shown.
 */
#include "game/ui/MessageText.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(MessageText) {}

void MessageText::Start() {
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = gameMasterObj ? gameMasterObj->GetComponent<GameMaster>() : nullptr;
    // The hub's reference comes first; the search by name is used only when that gives nothing.
    if (GameMaster* hub = gameMasterScript.Get()) uiManegerScript = hub->uiManegerScript;
    if (!uiManegerScript)
        if (engine::GameObject* ui = engine::Find("UIManeger")) uiManegerScript = ui->GetComponent<UIManeger>();
    const UIManeger* ui = uiManegerScript.Get();
    auto* text = gameObject()->GetComponent<engine::Text>();
    // Without either one the text keeps what it had, and Kind names the concrete class in the log.
    if (!ui || !text) {
        engine::Log::Warning(Kind(), ": \"", name(), "\" needs a text and the UIManeger");
        return;
    }
    text->SetText(Message(*ui));
}

const std::string& MessageText::Message(const UIManeger& ui) const { return ui.menuMessage1; }
