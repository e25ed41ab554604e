#pragma once
// The timed error message board, on the object "GameMessageBackBoardManeger":
// made once under the menu canvas when the first heroine is created, then shown
// for a given time with a new text and hidden again. The shown text is kept in
// `MessageBoardText` and written to the text of "GameMessageBackBoard2MessageText".
// Every frame the board takes its place for the current orientation.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameMaster;
class UIManeger;

class GameMessageBackBoardManeger : public engine::Component {
public:
    static constexpr const char* kBoardTemplate = "UIparameter/GameMessageBackBoard2";
    // Anchored positions for the board template's top-centre anchors.
    static constexpr engine::Vector2 kPortraitPosition{0, -330};
    static constexpr engine::Vector2 kLandscapePosition{0, -170};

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
