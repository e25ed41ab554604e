/*
 * Shows one short line of text on its object by scaling the object up and then back to nothing.
 * Start hands the object and this component to GameMaster, which is where other code can pick them
 * up; without a GameMaster it logs an error and hands over nothing. PlayMessageSet writes the text
 * first and then restarts the reveal, so the reveal plays the new line.
 */
#include "game/ui/PlayMessage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextReveal.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(PlayMessage) {
    r.Method("PlayMessageInit", &PlayMessage::PlayMessageInit);
    r.Method("PlayMessageSet", &PlayMessage::PlayMessageSet);
}

void PlayMessage::Start() {
    engine::GameObject* hub = engine::Find("GameMaster");
    gameMasterScript = hub ? hub->GetComponent<GameMaster>() : nullptr;
    if (!gameMasterScript) {
        engine::Log::Error("PlayMessage: no GameMaster on the object \"GameMaster\"");
        return;
    }
    gameMasterScript->playMessageObj = gameObject();
    gameMasterScript->playMessageScript = this;
}

void PlayMessage::PlayMessageInit() { transform()->SetLocalScale({0, 0, 0}); }

void PlayMessage::PlayMessageSet(std::string message) {
    messageBox = std::move(message);
    if (auto* text = gameObject()->GetComponentInChildren<engine::Text>(true)) {
        text->SetText(messageBox);
        if (auto* reveal = text->gameObject()->GetComponent<engine::TextReveal>()) {
            reveal->unscaledTime = true;
            reveal->Restart();
        }
    }
    // Unscaled: the message also shows over a paused or slowed game.
    engine::Tween::Scale(transform(), engine::Vector3{0.75f, 1, 1}, 0.2f).Unscaled();
    // The delay counts from this call, not from the end of the growth: full size at 0.2 s,
    // shrinking from 1.5 s, gone at 1.7 s.
    engine::Tween::Scale(transform(), engine::Vector3{0, 0, 0}, 0.2f).Delay(1.5f).Unscaled();
}
