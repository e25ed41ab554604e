/*
 * Inherits the whole lookup and only picks the second string.
 */
#include "game/ui/MessageText2.h"

#include "engine/core/TypeBuilder.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(MessageText2) {}

const std::string& MessageText2::Message(const UIManeger& ui) const { return ui.menuMessage2; }
