#pragma once
// A text of the in-play dialog templates: when its part is made it shows the
// UI manager's `menuMessage1`, which the dialog's opener wrote just before.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;
class UIManeger;

class MessageText : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;

    void Start() override;

protected:
    virtual const std::string& Message(const UIManeger& ui) const;
    virtual const char* Kind() const { return "MessageText"; }
};
