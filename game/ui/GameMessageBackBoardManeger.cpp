/*
 * Shows one error message board for a set time by scaling it up from zero and back down.
 * GameMessageBackBoardManegerStart makes the board, ErrorMessageBoardSet fills in the text and the
 * time, and Update counts down and keeps the board in place. Two flags link them: startFlag lets
 * Update run, and errBoardFlag tells whether the board still has to be scaled up.
 */
#include "game/ui/GameMessageBackBoardManeger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/services/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(GameMessageBackBoardManeger) {
    r.Method("GameMessageBackBoardManegerStart", &GameMessageBackBoardManeger::GameMessageBackBoardManegerStart);
}

void GameMessageBackBoardManeger::Start() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (engine::GameObject* ui = engine::Find("UIManeger")) uiManegerScript = ui->GetComponent<UIManeger>();
    if (!gameMasterScript)
        engine::Log::Error("GameMessageBackBoardManeger: no GameMaster on the object \"GameMaster\"");
    if (!uiManegerScript) engine::Log::Error("GameMessageBackBoardManeger: no UIManeger on the object \"UIManeger\"");
    // Cleared here, so the board has to be made after Start for Update to do its work.
    startFlag = false;
    errBoardFlag = true;
}

void GameMessageBackBoardManeger::GameMessageBackBoardManegerStart() {
    // A board that still exists is kept, so repeated calls do not stack up copies.
    if (MessageBoardObj) return;
    engine::GameObject* canvas = engine::Find("MenuCanvas");
    engine::Transform* parent = canvas ? canvas->transform() : nullptr;
    engine::GameObject* board = nullptr;
    if (engine::Resources::Get().Exists(kBoardTemplate, engine::Resources::Kind::Template))
        board = engine::Instantiate(kBoardTemplate, parent);
    if (!board) {
        // Without the template the board still counts down, so callers behave the same.
        engine::Log::Once(engine::LogLevel::Warning, kBoardTemplate,
                          "GameMessageBackBoardManeger: the template \"UIparameter/GameMessageBackBoard2\" is missing");
        board = world().CreateGameObject("GameMessageBackBoard2(Clone)", parent);
    }
    // Zero scale is the hidden state; the object itself stays active.
    board->transform()->SetLocalScale({0, 0, 0});
    MessageBoardObj = board;
    startFlag = true;
}

// A new message replaces the text and the remaining time rather than adding to it: with 1 second
// left, a call with 2 leaves 2.
void GameMessageBackBoardManeger::ErrorMessageBoardSet(std::string mes, float time) {
    MessageBoardText = std::move(mes);
    dispTime = time;
    if (engine::GameObject* label = engine::Find("GameMessageBackBoard2MessageText"))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText(MessageBoardText);
    if (!MessageBoardObj) return;
    MessageBoardObj->SetActive(true);
    // Scales up only from the hidden state. A message that arrives while the board is up changes
    // the text without replaying the animation.
    if (errBoardFlag) {
        engine::Tween::Scale(MessageBoardObj->transform(), engine::Vector3{1, 1, 1}, 0.2f);
        errBoardFlag = false;
    }
}

void GameMessageBackBoardManeger::Update() {
    if (!startFlag) return;
    if (!errBoardFlag) {
        dispTime -= engine::Time::DeltaTime();
        // Exactly zero still shows: with a time of 1 and frames of 0.25 s, the fourth frame
        // reaches 0 and the fifth hides the board. Setting the flag stops the countdown, so the
        // shrink starts once.
        if (dispTime < 0) {
            errBoardFlag = true;
            if (MessageBoardObj) engine::Tween::Scale(MessageBoardObj->transform(), engine::Vector3{0, 0, 0}, 0.2f);
        }
    }
    // Runs for a hidden board too, so it is already in the right place when the next message
    // scales it up.
    engine::GameObject* board = MessageBoardObj.Get();
    auto* rt = board ? engine::RectTransform::Of(board->transform()) : nullptr;
    if (!rt) return;
    const UIManeger* ui = uiManegerScript.Get();
    const bool portrait = ui ? ui->screenModeFlag : engine::Screen::IsPortrait();
    rt->SetAnchoredPosition(portrait ? kPortraitPosition : kLandscapePosition);
}
