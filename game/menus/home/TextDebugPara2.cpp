/*
 * Start puts its object's text into a static reference that both static setters use, so a board
 * that starts later takes the output over from an earlier one.
 */
#include "game/menus/home/TextDebugPara2.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER(TextDebugPara2) {}

void TextDebugPara2::Start() { textField = gameObject()->GetComponent<engine::Text>(); }

void TextDebugPara2::DebugTextSet(const std::string& txt) {
    if (engine::Text* t = textField.Get()) t->SetText(t->text() + txt + "\n");
}

void TextDebugPara2::DebugTextSetOnly(const std::string& txt) {
    if (engine::Text* t = textField.Get()) t->SetText(txt);
}
