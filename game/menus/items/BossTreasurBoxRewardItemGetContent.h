#pragma once
// Rows of single-item boards for every entry of the current roll (what the
// chosen reward boxes held).
#include <vector>

#include "game/menus/items/ItemRowListContent.h"

class ItemManeger;

class BossTreasurBoxRewardItemGetContent : public ItemRowListContent {
public:
    static constexpr const char* kRowTemplate = "UI/SelectItemOnlyBoard";

protected:
    const char* ListName() const override { return "BossTreasurBoxRewardItemGetContent"; }
    const char* RowTemplate() const override { return kRowTemplate; }
    std::vector<int> ListItems(ItemManeger& items) const override;
};
