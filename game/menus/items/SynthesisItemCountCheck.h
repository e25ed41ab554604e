#pragma once
// Greys out its button when too few entries of a kind are owned for the
// screen it leads to (checked once, when the menu is built).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ItemManeger;
class SaveManeger;

class SynthesisItemCountCheck : public engine::Component {
public:
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    int mainCategory = 0;
    int subCategory = 0;  // 1 armour, anything else weapons
    int checkCnt = 1;

    void Start() override;
};
