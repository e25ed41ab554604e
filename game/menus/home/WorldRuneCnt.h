#pragma once
// A label with a given rune count.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class WorldRuneCnt : public engine::Component {
public:
    engine::Ref<engine::Text> worldRuneCount;

    void worldRuneCountInit(int num);
};
