#pragma once
// A text of the in-play dialog templates: when its part is made it shows the
// UI manager's `menuMessage2`, which the dialog's opener wrote just before.
#include "game/ui/MessageText.h"

class MessageText2 : public MessageText {
protected:
    const std::string& Message(const UIManeger& ui) const override;
    const char* Kind() const override { return "MessageText2"; }
};
