#pragma once
// A list's scroll bar whose position chooses the previewed item: the top the
// first entry of the obtainable list, the bottom the last.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Scrollbar;
}
class ItemManeger;

class BossItemGetScrollBar : public engine::Component {
public:
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<engine::Scrollbar> chkScrollbar;

    void Start() override;
    void OnDestroy() override;

private:
    int listener_ = -1;
};
