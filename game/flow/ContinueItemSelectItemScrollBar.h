#pragma once
// The continue-item list's scroll bar: the item under the scroll position
// becomes the previewed item, the one the continue button uses.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Scrollbar;
}
class ItemManeger;

class ContinueItemSelectItemScrollBar : public engine::Component {
public:
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<engine::Scrollbar> chkScrollbar;

    void Start() override;
    void OnValueChange(float value);
};
