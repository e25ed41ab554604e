#pragma once
// A developer text board: debug code appends lines to, or replaces, the text
// of the board created last.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class TextDebugPara2 : public engine::Component {
public:
    static inline engine::Ref<engine::Text> textField;

    void Start() override;
    // Without a board in the scene there is nothing to write to: the line is dropped.
    static void DebugTextSet(const std::string& txt);
    static void DebugTextSetOnly(const std::string& txt);
};
