#pragma once
// The timed error message board, on the object "GameMessageBackBoardManeger".
// The shown text is
// kept in `MessageBoardText` and written to the text of the object
// "GameMessageBackBoard2MessageText" when the board has one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;
class UIManeger;

class GameMessageBackBoardManeger : public engine::Component {
public:
    static constexpr const char* kBoardTemplate = "UIparameter/GameMessageBackBoard2";

    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<engine::GameObject> MessageBoardObj;
    std::string MessageBoardText;
    float dispTime = 0;
    bool errBoardFlag = true;  // the board is hidden or hiding
    bool startFlag = false;    // the board exists

    void Start() override;
    void Update() override;

    void GameMessageBackBoardManegerStart();
    void ErrorMessageBoardSet(std::string mes, float time);
};
