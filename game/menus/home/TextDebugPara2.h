#pragma once
// A developer text board: lines appended by debug code, kept as text.
#include <string>

#include "engine/core/Component.h"

class TextDebugPara2 : public engine::Component {
public:
    std::string text;

    void DebugTextSet(std::string line);
};
