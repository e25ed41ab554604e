#include "game/menus/home/TextDebugPara2.h"

#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(TextDebugPara2) { r.Method("DebugTextSet", &TextDebugPara2::DebugTextSet); }

void TextDebugPara2::DebugTextSet(std::string line) {
    if (!text.empty()) text += '\n';
    text += line;
}
